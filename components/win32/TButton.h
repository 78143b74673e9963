#pragma once

#include "TControl.h"

#include <windows.h>

#include <string>

// A push button whose OnClick event carries the button as its sender. It is
// never a dialog's default or cancel button. With the focus, Space presses
// it, and Return and Enter do as Space does, as on other desktops.
class TButton : public TControl {
public:
    explicit TButton(TForm& parent);
    ~TButton() override;

    HWND Handle() const { return m_handle; }
    void SetBounds(int left, int top, int width, int height) override;
    void SetCaption(const std::string& caption);
    // The caption in the system's font for a monitor of that DPI; the
    // button keeps its size in pixels.
    void ScaleTo(UINT dpi);

    TNotifyEvent OnClick;
    // Calls OnClick; an error inside it is shown by the application.
    void Click();

private:
    static LRESULT CALLBACK buttonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_handle { nullptr };
    WNDPROC m_nativeProcedure { nullptr };
};
