#include "TButton.h"

#include "GuardedCall.h"
#include "TApplication.h"
#include "TForm.h"
#include "WideString.h"

#include <exception>

namespace {

HFONT messageFont()
{
    static const HFONT font = [] {
        NONCLIENTMETRICSW metrics {};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        return CreateFontIndirectW(&metrics.lfMessageFont);
    }();
    return font;
}

}

TButton::TButton(TForm& parent)
    : TControl(parent)
{
    m_handle = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, parent.Handle(), nullptr,
        GetModuleHandleW(nullptr), nullptr);
    SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(messageFont()), FALSE);
    SetWindowLongPtrW(m_handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_nativeProcedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(m_handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(buttonProcedure)));
}

TButton::~TButton()
{
    if (IsWindow(m_handle)) {
        SetWindowLongPtrW(m_handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_nativeProcedure));
        DestroyWindow(m_handle);
    }
}

void TButton::SetBounds(int left, int top, int width, int height)
{
    TControl::SetBounds(left, top, width, height);
    MoveWindow(m_handle, left, top, width, height, TRUE);
}

void TButton::SetCaption(const std::string& caption)
{
    SetWindowTextW(m_handle, toWide(caption).c_str());
}

void TButton::Click()
{
    // Nothing may unwind through the window procedures above.
    GuardedCall(OnClick, this, [](const std::exception& error) { Application->ShowException(error); });
}

LRESULT CALLBACK TButton::buttonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto* button = reinterpret_cast<TButton*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // The message loop's dialog navigation would take Return for a default
    // button the form does not have: the button wants it.
    if (message == WM_GETDLGCODE && lParam != 0 && reinterpret_cast<const MSG*>(lParam)->message == WM_KEYDOWN
        && wParam == VK_RETURN)
        return CallWindowProcW(button->m_nativeProcedure, window, message, wParam, lParam) | DLGC_WANTMESSAGE;
    // The native button presses on Space only.
    if ((message == WM_KEYDOWN || message == WM_KEYUP) && wParam == VK_RETURN)
        wParam = VK_SPACE;
    else if (message == WM_CHAR && wParam == L'\r')
        return 0;
    return CallWindowProcW(button->m_nativeProcedure, window, message, wParam, lParam);
}
