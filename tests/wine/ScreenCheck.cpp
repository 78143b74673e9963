// The eyes of the window test under Wine: reads the program's window from
// the screen, as the X server shows it, through the desktop's device context.
//   screen_check geometry   prints the frame's position, the client area's
//                           size and the caption
//   screen_check picture    waits until the paint box on the screen shows the
//                           picture a press gives at the current client size
//   screen_check grown W H  the same for a press made at a client size of
//                           W x H, since grown: what that press's clear did
//                           not reach shows the window's background
// Exits 0 on success, 1 on a mismatch or timeout, 2 if there is no window.

#include "Mandelbrot.h"
#include "RecordingCanvas.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr int kPaintBoxLeft = 24;
constexpr int kPaintBoxTop = 9;
constexpr int kPaintBoxWidth = 1204;
constexpr int kPaintBoxHeight = 799;
constexpr auto kPictureTimeout = std::chrono::seconds(60);

struct Rgb {
    int red;
    int green;
    int blue;
    bool operator==(const Rgb&) const = default;
};

HWND findWindow()
{
    return FindWindowW(L"TForm", L"Form1");
}

SIZE clientSize(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    return { client.right, client.bottom };
}

// The client area as the screen shows it, top row first.
std::vector<Rgb> grabClient(HWND window, SIZE size)
{
    POINT origin { 0, 0 };
    ClientToScreen(window, &origin);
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
        pixels[n] = { static_cast<int>((raw[n] >> 16) & 0xff), static_cast<int>((raw[n] >> 8) & 0xff), static_cast<int>(raw[n] & 0xff) };
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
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
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.cx) + static_cast<std::size_t>(x)] = { 255, 255, 255 };
            const TColor color = canvas.at(x, y);
            if (color != RecordingCanvas::kUnwritten)
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.cx) + static_cast<std::size_t>(x)]
                    = { static_cast<int>(redOf(color)), static_cast<int>(greenOf(color)), static_cast<int>(blueOf(color)) };
        }
    }
    return pixels;
}

// The number of visible paint-box pixels that differ.
long differences(const std::vector<Rgb>& screen, const std::vector<Rgb>& expected, SIZE size, char* first, std::size_t firstSize)
{
    long count = 0;
    const int right = std::min<int>(kPaintBoxWidth, size.cx - kPaintBoxLeft);
    const int bottom = std::min<int>(kPaintBoxHeight, size.cy - kPaintBoxTop);
    for (int y = 0; y < bottom; ++y) {
        for (int x = 0; x < right; ++x) {
            const Rgb& shown = screen[static_cast<std::size_t>(y + kPaintBoxTop) * static_cast<std::size_t>(size.cx) + static_cast<std::size_t>(x + kPaintBoxLeft)];
            const Rgb& wanted = expected[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.cx) + static_cast<std::size_t>(x)];
            if (shown == wanted)
                continue;
            if (count++ == 0)
                std::snprintf(first, firstSize, "paint box (%d, %d) shows %d,%d,%d, not %d,%d,%d", x, y, shown.red, shown.green, shown.blue,
                    wanted.red, wanted.green, wanted.blue);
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

}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: screen_check geometry|picture|grown WIDTH HEIGHT\n");
        return 2;
    }
    const HWND window = findWindow();
    if (window == nullptr) {
        std::printf("no window of class TForm captioned Form1\n");
        return 2;
    }
    if (std::strcmp(argv[1], "geometry") == 0)
        return geometry(window);
    if (std::strcmp(argv[1], "grown") == 0 && argc == 4)
        return picture(window, { std::atol(argv[2]), std::atol(argv[3]) });
    return picture(window, clientSize(window));
}
