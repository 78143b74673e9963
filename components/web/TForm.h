#pragma once

#include "TComponent.h"
#include "TRect.h"

#include <memory>
#include <string>
#include <vector>

class TButton;
class TControl;

// A form as a page shows it: an element of the stored size of its client
// area, its caption the page's title. The page has no screen position or
// frame to give it. It owns the controls on it.
class TForm : public TComponent {
public:
    TForm();
    ~TForm() override;

    // The position is the frame's on a desktop: a page has none to give.
    void SetBounds(int left, int top, int clientWidth, int clientHeight);
    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return m_caption; }
    // The client area as the page last reported it, or else as stored.
    const TRect& ClientRect() const { return m_client; }
    void SetClientSize(int width, int height);

    // The form takes ownership.
    void Adopt(std::unique_ptr<TControl> control);
    void SetTabOrder(const std::vector<TButton*>& order);
    void Show();

private:
    std::vector<std::unique_ptr<TControl>> m_controls;
    std::string m_caption;
    TRect m_client;
};
