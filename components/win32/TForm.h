#pragma once

#include "FormAccessible.h"
#include "TComponent.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class TButton;
class TControl;

// A top-level window with a sizeable frame, a system menu and minimise and
// maximise boxes. Its stored size is the size of its client area; its stored
// position is its frame's. It owns the controls on it and paints the
// graphic ones (paint boxes) itself, since they have no window of their own.
class TForm : public TComponent {
public:
    TForm();
    ~TForm() override;

    HWND Handle() const { return m_handle; }
    void SetBounds(int left, int top, int clientWidth, int clientHeight);
    void SetCaption(const std::string& caption);

    // The form takes ownership.
    void Adopt(std::unique_ptr<TControl> control);
    void SetTabOrder(const std::vector<TButton*>& order) { m_tabOrder = order; }
    void Show();

    // Set for the form whose closing ends the message loop.
    void SetMain(bool main) { m_main = main; }

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    void keepClientSize(const RECT& suggested);
    // The paint boxes, as a screen reader is told of them.
    std::vector<FormAccessible::Graphic> accessibleGraphics();
    void click(HWND buttonWindow);

    HWND m_handle { nullptr };
    std::vector<std::unique_ptr<TControl>> m_controls;
    std::vector<TButton*> m_tabOrder;
    bool m_main { false };
};
