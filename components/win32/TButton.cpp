#include "TButton.h"

#include "GuardedCall.h"
#include "SystemLibrary.h"
#include "TApplication.h"
#include "TForm.h"
#include "WideString.h"

#include <exception>
#include <map>

namespace {

// The DPI of the monitor the window is on; Windows before 10 has one for all.
UINT dpiOf(HWND window)
{
    static const auto dpiForWindow = SystemLibrary::function<UINT(WINAPI*)(HWND)>(L"user32.dll", "GetDpiForWindow");
    if (dpiForWindow != nullptr)
        return dpiForWindow(window);
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

// The system's message font at a DPI: one for each DPI met, kept for the run.
HFONT messageFont(UINT dpi)
{
    static std::map<UINT, HFONT> fonts;
    if (const auto found = fonts.find(dpi); found != fonts.end())
        return found->second;
    using ParametersForDpi = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
    static const auto forDpi = SystemLibrary::function<ParametersForDpi>(L"user32.dll", "SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics {};
    metrics.cbSize = sizeof metrics;
    if (forDpi == nullptr || !forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return fonts[dpi] = CreateFontIndirectW(&metrics.lfMessageFont);
}

}

TButton::TButton(TForm& parent)
    : TControl(parent)
{
    m_handle = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0,
        parent.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(messageFont(dpiOf(parent.Handle()))), FALSE);
    SetWindowLongPtrW(m_handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_nativeProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(m_handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(buttonProcedure)));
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

void TButton::ScaleTo(UINT dpi)
{
    SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(messageFont(dpi)), TRUE);
}

void TButton::SetCaption(const std::string& caption) { SetWindowTextW(m_handle, toWide(caption).c_str()); }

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
