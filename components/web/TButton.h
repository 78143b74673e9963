#pragma once

#include "TControl.h"

#include <string>

// A push button whose OnClick event carries the button as its sender: the
// page's <button>, which the pointer presses, and Space, Return and Enter
// with the focus. It is never a form's default or cancel button.
class TButton : public TControl {
public:
    explicit TButton(TForm& parent)
        : TControl(parent, Page::Element::Button)
    {
    }

    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return m_caption; }

    TNotifyEvent OnClick;
    // Calls OnClick; an error inside it is shown by the application.
    void Click();

private:
    std::string m_caption;
};
