// The eyes of the window test under Wine: reads the program's window from
// the screen, as the X server shows it, through the desktop's device context.
//   screen_check geometry   prints the frame's position, the client area's
//                           size and the caption
//   screen_check picture    waits until the paint box on the screen shows the
//                           picture a press gives at the current client size
//   screen_check grown W H  the same for a press made at a client size of
//                           W x H, since grown: what that press's clear did
//                           not reach shows the window's background
//   screen_check settled W H
//                           waits until the client area is W x H and all
//                           of it painted since the change
//   screen_check caption DPI
//                           the button's caption on the screen: all of it,
//                           inside the button, in the system's message font
//                           at DPI
//   screen_check message    prints the title and text of the program's
//                           message box, once it shows
//   screen_check accessible prints what a screen reader in this other
//                           process learns of the client area's children:
//                           for each, its role number, name and description
// Exits 0 on success, 1 on a mismatch or timeout, 2 if there is no window.

#include "Mandelbrot.h"
#include "RecordingCanvas.h"

#include <windows.h>

#include <oleacc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kPaintBoxLeft = 24;
constexpr int kPaintBoxTop = 9;
constexpr int kPaintBoxWidth = 1204;
constexpr int kPaintBoxHeight = 799;
constexpr auto kPictureTimeout = std::chrono::seconds(60);
constexpr auto kMessageTimeout = std::chrono::seconds(60);
constexpr auto kSettleTimeout = std::chrono::seconds(60);
constexpr wchar_t kCaption[] = L"НАРИСОВАТЬ";

struct Rgb {
    int red;
    int green;
    int blue;
    bool operator==(const Rgb&) const = default;
};

HWND findWindow() { return FindWindowW(L"TForm", L"Form1"); }

SIZE clientSize(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    return { client.right, client.bottom };
}

// A rectangle of the screen as it shows, top row first.
std::vector<Rgb> grabScreen(POINT origin, SIZE size)
{
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, size.cx, size.cy, screen, origin.x, origin.y, SRCCOPY);
    GdiFlush();
    std::vector<Rgb> pixels(static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy));
    const auto* raw = static_cast<const std::uint32_t*>(bits);
    for (std::size_t n = 0; n < pixels.size(); ++n)
        pixels[n] = { static_cast<int>((raw[n] >> 16) & 0xff), static_cast<int>((raw[n] >> 8) & 0xff),
            static_cast<int>(raw[n] & 0xff) };
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The client area as the screen shows it, top row first.
std::vector<Rgb> grabClient(HWND window, SIZE size)
{
    POINT origin { 0, 0 };
    ClientToScreen(window, &origin);
    return grabScreen(origin, size);
}

Rgb background()
{
    const COLORREF color = GetSysColor(COLOR_BTNFACE);
    return { GetRValue(color), GetGValue(color), GetBValue(color) };
}

// What the paint box must show, in a client area of size, after a press made
// at pressSize: white where the renderer wrote nothing, its colour where it
// did, and the background where the press's client area did not reach.
std::vector<Rgb> expectedPicture(SIZE size, SIZE pressSize)
{
    RecordingCanvas canvas(pressSize.cx, pressSize.cy);
    DrawMandelbrot(canvas);
    std::vector<Rgb> pixels(static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy), background());
    for (int y = 0; y < std::min(size.cy, pressSize.cy - kPaintBoxTop); ++y) {
        for (int x = 0; x < std::min(size.cx, pressSize.cx - kPaintBoxLeft); ++x) {
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.cx) + static_cast<std::size_t>(x)]
                = { 255, 255, 255 };
            const TColor color = canvas.at(x, y);
            if (color != RecordingCanvas::kUnwritten)
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.cx) + static_cast<std::size_t>(x)]
                    = { static_cast<int>(redOf(color)), static_cast<int>(greenOf(color)),
                          static_cast<int>(blueOf(color)) };
        }
    }
    return pixels;
}

// The number of visible paint-box pixels that differ.
long differences(
    const std::vector<Rgb>& screen, const std::vector<Rgb>& expected, SIZE size, char* first, std::size_t firstSize)
{
    long count = 0;
    const int right = std::min<int>(kPaintBoxWidth, size.cx - kPaintBoxLeft);
    const int bottom = std::min<int>(kPaintBoxHeight, size.cy - kPaintBoxTop);
    for (int y = 0; y < bottom; ++y) {
        for (int x = 0; x < right; ++x) {
            const Rgb& shown = screen[static_cast<std::size_t>(y + kPaintBoxTop) * static_cast<std::size_t>(size.cx)
                + static_cast<std::size_t>(x + kPaintBoxLeft)];
            const Rgb& wanted = expected[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.cx)
                + static_cast<std::size_t>(x)];
            if (shown == wanted)
                continue;
            if (count++ == 0)
                std::snprintf(first, firstSize, "paint box (%d, %d) shows %d,%d,%d, not %d,%d,%d", x, y, shown.red,
                    shown.green, shown.blue, wanted.red, wanted.green, wanted.blue);
        }
    }
    return count;
}

int geometry(HWND window)
{
    RECT frame;
    GetWindowRect(window, &frame);
    const SIZE size = clientSize(window);
    wchar_t caption[64] {};
    GetWindowTextW(window, caption, 64);
    std::printf("frame %ld %ld client %ld %ld caption %ls\n", frame.left, frame.top, size.cx, size.cy, caption);
    return 0;
}

int picture(HWND window, SIZE pressSize)
{
    const SIZE size = clientSize(window);
    const std::vector<Rgb> expected = expectedPicture(size, pressSize);
    const auto deadline = std::chrono::steady_clock::now() + kPictureTimeout;
    char first[160] {};
    long count = 0;
    do {
        count = differences(grabClient(window, size), expected, size, first, sizeof first);
        if (count == 0) {
            std::printf("client %ldx%ld: the paint box shows the exact picture\n", size.cx, size.cy);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    } while (std::chrono::steady_clock::now() < deadline);
    std::printf("client %ldx%ld: %ld pixels differ; first: %s\n", size.cx, size.cy, count, first);
    return 1;
}

// Waits until the window has taken the client size and painted all that the
// change left to repaint: a press made sooner draws a picture that the
// window's repaint then wipes.
int settled(HWND window, SIZE wanted)
{
    const auto deadline = std::chrono::steady_clock::now() + kSettleTimeout;
    SIZE size {};
    for (;;) {
        size = clientSize(window);
        // Answered once the program's thread is back at its message loop,
        // done with the change of size it was making.
        DWORD_PTR answer = 0;
        const bool answered = SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer) != 0;
        if (answered && size.cx == wanted.cx && size.cy == wanted.cy && !GetUpdateRect(window, nullptr, FALSE)) {
            std::printf("client %ldx%ld, all of it painted\n", size.cx, size.cy);
            return 0;
        }
        if (std::chrono::steady_clock::now() > deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::printf("client %ldx%ld, not %ldx%ld with all of it painted\n", size.cx, size.cy, wanted.cx, wanted.cy);
    return 1;
}

std::string utf8(const wchar_t* text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(std::max(length, 1)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), length, nullptr, nullptr);
    bytes.pop_back();
    return bytes;
}

// Functions of Windows 10 that an older Wine may lack.
template <typename Function>
Function user32Function(const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// The width and height of text in the system's message font at dpi.
SIZE messageFontExtent(const wchar_t* text, UINT dpi)
{
    NONCLIENTMETRICSW metrics {};
    metrics.cbSize = sizeof metrics;
    using ParametersForDpi = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
    if (const auto forDpi = user32Function<ParametersForDpi>("SystemParametersInfoForDpi"))
        forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    else
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    const HDC context = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(context, font);
    SIZE extent {};
    GetTextExtentPoint32W(context, text, static_cast<int>(std::wcslen(text)), &extent);
    SelectObject(context, previous);
    DeleteDC(context);
    DeleteObject(font);
    return extent;
}

// The button's caption must show whole on its face: the text, in the font
// the system gives at the screen's DPI, is narrower than the face, and the
// dark pixels of the caption on the screen span about that width, clear of
// the button's frame and its focus rectangle (the outer 4 pixels).
int caption(HWND window, UINT dpi)
{
    constexpr int kFrame = 4;
    constexpr int kDark = 96;
    const HWND button = FindWindowExW(window, nullptr, L"BUTTON", kCaption);
    if (button == nullptr) {
        std::printf("no button НАРИСОВАТЬ on the window\n");
        return 1;
    }
    RECT rect;
    GetWindowRect(button, &rect);
    const SIZE size { rect.right - rect.left, rect.bottom - rect.top };
    wchar_t text[64] {};
    GetWindowTextW(button, text, 64);
    const SIZE extent = messageFontExtent(text, dpi);
    const std::vector<Rgb> pixels = grabScreen({ rect.left, rect.top }, size);
    RECT ink { size.cx, size.cy, -1, -1 };
    for (int y = kFrame; y < size.cy - kFrame; ++y) {
        for (int x = kFrame; x < size.cx - kFrame; ++x) {
            const Rgb& pixel
                = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.cx) + static_cast<std::size_t>(x)];
            if (std::max({ pixel.red, pixel.green, pixel.blue }) >= kDark)
                continue;
            ink = { std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y), std::max<LONG>(ink.right, x + 1),
                std::max<LONG>(ink.bottom, y + 1) };
        }
    }
    const LONG inkWidth = ink.right - ink.left;
    std::printf("dpi %u button %ldx%ld caption %s %ldx%ld ink %ldx%ld at %ld,%ld\n", dpi, size.cx, size.cy,
        utf8(text).c_str(), extent.cx, extent.cy, std::max(inkWidth, 0L), std::max(ink.bottom - ink.top, 0L), ink.left,
        ink.top);
    const bool fits = extent.cx <= size.cx - 2 * kFrame && extent.cy <= size.cy - 2 * kFrame;
    const bool shownWhole = inkWidth >= extent.cx * 9 / 10 && ink.left > kFrame && ink.right < size.cx - kFrame
        && ink.top > kFrame && ink.bottom < size.cy - kFrame;
    return fits && shownWhole ? 0 : 1;
}

std::wstring taken(BSTR text)
{
    std::wstring value = text != nullptr ? std::wstring(text, SysStringLen(text)) : std::wstring(L"(none)");
    SysFreeString(text);
    return value;
}

int accessible(HWND window)
{
    CoInitialize(nullptr);
    IAccessible* client = nullptr;
    if (FAILED(AccessibleObjectFromWindow(
            window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void**>(&client)))
        || client == nullptr) {
        std::printf("no accessible object for the client area\n");
        return 1;
    }
    long count = 0;
    client->get_accChildCount(&count);
    for (long id = 1; id <= count; ++id) {
        VARIANT child;
        VariantInit(&child);
        child.vt = VT_I4;
        child.lVal = id;
        VARIANT role;
        VariantInit(&role);
        client->get_accRole(child, &role);
        BSTR name = nullptr;
        client->get_accName(child, &name);
        BSTR description = nullptr;
        client->get_accDescription(child, &description);
        std::printf("child %ld role %ld name %s description %s\n", id, role.vt == VT_I4 ? role.lVal : -1L,
            utf8(taken(name).c_str()).c_str(), utf8(taken(description).c_str()).c_str());
    }
    client->Release();
    CoUninitialize();
    return 0;
}

BOOL CALLBACK collectText(HWND child, LPARAM text)
{
    // The box hides the buttons its kind does not use.
    if (!IsWindowVisible(child))
        return TRUE;
    wchar_t part[512] {};
    GetWindowTextW(child, part, 512);
    if (*part != L'\0')
        reinterpret_cast<std::wstring*>(text)->append(part).append(L"\n");
    return TRUE;
}

// The text of the message box's labels and buttons, below its title, once it
// shows: until then it is still being filled in.
int message()
{
    const auto deadline = std::chrono::steady_clock::now() + kMessageTimeout;
    HWND box = nullptr;
    while ((box = FindWindowW(L"#32770", nullptr)) == nullptr || !IsWindowVisible(box)) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::printf("no message box\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    wchar_t title[128] {};
    GetWindowTextW(box, title, 128);
    std::wstring text;
    EnumChildWindows(box, collectText, reinterpret_cast<LPARAM>(&text));
    std::printf("title %s\n%s", utf8(title).c_str(), utf8(text.c_str()).c_str());
    return 0;
}
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr,
            "usage: screen_check geometry|picture|grown WIDTH HEIGHT|settled WIDTH HEIGHT|caption DPI|message"
            "|accessible\n");
        return 2;
    }
    // The window's pixels as they are, whatever the scale.
    using SetAwareness = BOOL(WINAPI*)(HANDLE);
    if (const auto setAwareness = user32Function<SetAwareness>("SetProcessDpiAwarenessContext"))
        setAwareness(reinterpret_cast<HANDLE>(-4)); // per monitor, version 2
    if (std::strcmp(argv[1], "message") == 0)
        return message();
    const HWND window = findWindow();
    if (window == nullptr) {
        std::printf("no window of class TForm captioned Form1\n");
        return 2;
    }
    if (std::strcmp(argv[1], "geometry") == 0)
        return geometry(window);
    if (std::strcmp(argv[1], "accessible") == 0)
        return accessible(window);
    if (std::strcmp(argv[1], "caption") == 0 && argc == 3)
        return caption(window, static_cast<UINT>(std::atoi(argv[2])));
    if (std::strcmp(argv[1], "settled") == 0 && argc == 4)
        return settled(window, { std::atol(argv[2]), std::atol(argv[3]) });
    if (std::strcmp(argv[1], "grown") == 0 && argc == 4)
        return picture(window, { std::atol(argv[2]), std::atol(argv[3]) });
    return picture(window, clientSize(window));
}
