#include "Exceptions.h"
#include "FloatingPointStates.h"
#include "FormReader.h"
#include "Mandelbrot.h"
#include "RecordingCanvas.h"
#include "StoredLayout.h"
#include "TApplication.h"
#include "TRect.h"
#include "Unit1.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// The Win32 paint box's canvas on a shown window: what reaches the screen
// while a drawing runs (no message is handled then), what a repaint shows,
// and what it reports and drops.
namespace {

constexpr int kPaintBoxLeft = 24;
constexpr int kPaintBoxTop = 9;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

void handlePendingMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

class Win32Canvas : public testing::Test {
protected:
    void SetUp() override
    {
        FormReader::read(form, *Published<TForm1>(), storedLayout(), "TFORM1");
        form.Show();
        handlePendingMessages();
    }

    // What the screen shows at paint-box pixel (x, y).
    COLORREF onScreen(int x, int y) const
    {
        POINT point { kPaintBoxLeft + x, kPaintBoxTop + y };
        ClientToScreen(form.Handle(), &point);
        const HDC screen = GetDC(nullptr);
        const COLORREF color = GetPixel(screen, point.x, point.y);
        ReleaseDC(nullptr, screen);
        return color;
    }

    // What the window itself shows at paint-box pixel (x, y).
    COLORREF inWindow(int x, int y) const
    {
        const HDC context = GetDC(form.Handle());
        const COLORREF color = GetPixel(context, kPaintBoxLeft + x, kPaintBoxTop + y);
        ReleaseDC(form.Handle(), context);
        return color;
    }

    TControlCanvas& canvas() { return *form.PaintBox1->Canvas(); }

    TForm1 form;
};

// The paint box as the window shows it, top row first.
std::vector<COLORREF> paintBoxInWindow(HWND window, int width, int height)
{
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const HDC context = GetDC(window);
    const HDC memory = CreateCompatibleDC(context);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, context, kPaintBoxLeft, kPaintBoxTop, SRCCOPY);
    GdiFlush();
    std::vector<COLORREF> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const auto* raw = static_cast<const std::uint32_t*>(bits);
    for (std::size_t n = 0; n < pixels.size(); ++n)
        pixels[n] = RGB((raw[n] >> 16) & 0xff, (raw[n] >> 8) & 0xff, raw[n] & 0xff);
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, context);
    return pixels;
}

// A hook on the thread's sent messages that leaves the thread in a
// floating-point state of its own at every paint, as a hook of another
// program's or another component's paint handler might. It notes the state
// each paint finds, less the exception flags that arithmetic raises: after
// the first paint of a drawing, every paint must find the drawing's own.
struct PaintHook {
    floating_point_states::State foreign {};
    std::vector<floating_point_states::State> found;
};
PaintHook paintHook;

floating_point_states::State settingsOf(floating_point_states::State state)
{
    constexpr std::uint32_t kSseFlags = 0x3f;
    state.sse &= ~kSseFlags;
    return state;
}

LRESULT CALLBACK leaveForeignStateAtPaint(int code, WPARAM sentByThisThread, LPARAM message)
{
    if (code == HC_ACTION && reinterpret_cast<const CWPSTRUCT*>(message)->message == WM_PAINT) {
        paintHook.found.push_back(settingsOf(floating_point_states::current()));
        floating_point_states::set(paintHook.foreign);
    }
    return CallNextHookEx(nullptr, code, sentByThisThread, message);
}

// The height of the font the button draws its caption in, in pixels.
LONG buttonFontHeight(HWND form)
{
    const HWND button = FindWindowExW(form, nullptr, L"BUTTON", L"НАРИСОВАТЬ");
    LOGFONTW font {};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)), sizeof font, &font);
    return std::abs(font.lfHeight);
}

LONG messageFontHeight(UINT dpi)
{
    using ParametersForDpi = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
    const auto forDpi = reinterpret_cast<ParametersForDpi>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
    NONCLIENTMETRICSW metrics {};
    metrics.cbSize = sizeof metrics;
    if (forDpi == nullptr)
        return -1;
    forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    return std::abs(metrics.lfMessageFont.lfHeight);
}

// Moved to a monitor of another scale, the window takes the place Windows
// suggests and keeps its client area: the layout is in pixels.
TEST_F(Win32Canvas, ReportsTheSameClientAreaOnAMonitorOfAnotherScale)
{
    for (const UINT dpi : { 144u, 192u, 96u }) {
        const RECT suggested { 200, 150, 200 + 1300, 150 + 950 };
        SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        handlePendingMessages();
        EXPECT_EQ(canvas().Width(), 1259) << dpi << " DPI";
        EXPECT_EQ(canvas().Height(), 895) << dpi << " DPI";
        RECT frame;
        GetWindowRect(form.Handle(), &frame);
        EXPECT_EQ(frame.left, suggested.left) << dpi << " DPI";
        EXPECT_EQ(frame.top, suggested.top) << dpi << " DPI";
        EXPECT_EQ(buttonFontHeight(form.Handle()), messageFontHeight(dpi))
            << dpi << " DPI: the caption's font is that DPI's";
    }
}

TEST_F(Win32Canvas, ReportsTheClientAreaAndDropsWritesOutsideThePaintBox)
{
    EXPECT_EQ(canvas().Width(), 1259);
    EXPECT_EQ(canvas().Height(), 895);
    canvas().FillRect(TRect { 0, 0, canvas().Width(), canvas().Height() });
    for (const POINT outside : { POINT { -1, 0 }, POINT { 0, -1 }, POINT { 1204, 0 }, POINT { 0, 799 },
             POINT { 1258, 894 }, POINT { -100000, 100000 } })
        canvas().SetPixel(outside.x, outside.y, PixelColor(255, 0, 0));
    Sleep(2 * TControlCanvas::kFlushIntervalMs);
    canvas().SetPixel(0, 0, PixelColor(255, 0, 0));
    handlePendingMessages();
    EXPECT_EQ(onScreen(0, 0), kRed);
    EXPECT_EQ(onScreen(1203, 798), kWhite);
    // Just outside the paint box, the window's background.
    EXPECT_EQ(onScreen(1204, 0), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(onScreen(-1, 0), GetSysColor(COLOR_BTNFACE));
}

TEST_F(Win32Canvas, DrawnRowsReachTheScreenDuringADrawing)
{
    canvas().FillRect(TRect { 0, 0, canvas().Width(), canvas().Height() });
    Sleep(2 * TControlCanvas::kFlushIntervalMs);
    // The next row flushes what came before it: the clear.
    canvas().SetPixel(10, 20, PixelColor(255, 0, 0));
    EXPECT_EQ(inWindow(500, 500), kWhite);
    Sleep(2 * TControlCanvas::kFlushIntervalMs);
    canvas().SetPixel(10, 21, PixelColor(255, 0, 0));
    EXPECT_EQ(inWindow(10, 20), kRed) << "a drawn row waited for the message loop";
    EXPECT_EQ(inWindow(10, 21), kWhite) << "the row being drawn is shown with the next";
    // Once the drawing returns to the message loop, the rest shows too.
    handlePendingMessages();
    EXPECT_EQ(onScreen(10, 21), kRed);
}

// A clear ends the row being written: a write to any other row, even one
// outside the paint box, never lands in it.
TEST_F(Win32Canvas, AWriteAfterAClearStaysOutOfTheRowBefore)
{
    canvas().SetPixel(5, 3, PixelColor(255, 0, 0));
    canvas().FillRect(TRect { 0, 0, canvas().Width(), canvas().Height() });
    canvas().SetPixel(5, -1, PixelColor(255, 0, 0));
    RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    handlePendingMessages();
    EXPECT_EQ(onScreen(5, 3), kWhite);
}

TEST_F(Win32Canvas, RepaintShowsWhatWasDrawn)
{
    canvas().FillRect(TRect { 0, 0, canvas().Width(), canvas().Height() });
    canvas().SetPixel(300, 200, PixelColor(255, 0, 0));
    handlePendingMessages();
    RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    handlePendingMessages();
    EXPECT_EQ(onScreen(300, 200), kRed);
    EXPECT_EQ(onScreen(301, 200), kWhite);
}

// An image the system cannot give fails the drawing with an error the
// application can show; a paint meanwhile shows what the canvas holds, and
// once the paint box fits again the canvas draws again.
TEST_F(Win32Canvas, AnImageTheSystemCannotGiveFailsTheDrawingNotThePaint)
{
    const TRect whole { 0, 0, canvas().Width(), canvas().Height() };
    canvas().FillRect(whole);
    canvas().SetPixel(300, 200, PixelColor(255, 0, 0));
    handlePendingMessages();
    constexpr int kTooLarge = 1 << 16; // 16 GiB of pixels
    form.PaintBox1->SetBounds(kPaintBoxLeft, kPaintBoxTop, kTooLarge, kTooLarge);
    EXPECT_THROW(canvas().FillRect(whole), EOutOfResources);
    RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    handlePendingMessages();
    EXPECT_EQ(onScreen(300, 200), kRed);
    form.PaintBox1->SetBounds(kPaintBoxLeft, kPaintBoxTop, 1204, 799);
    canvas().FillRect(whole);
    handlePendingMessages();
    EXPECT_EQ(onScreen(300, 200), kWhite);
}

// A press whose drawing the canvas flushes every 16 rows, each flush
// painting the window in the middle of the drawing: a state the paint's hook
// leaves is gone by the next paint, and does not reach the picture, which is
// the one drawn beside the window in the renderer's own settings.
TEST_F(Win32Canvas, AForeignStateLeftByAPaintLeavesThePictureExact)
{
    const auto states = floating_point_states::foreignStates();
    if (states.empty())
        GTEST_SKIP() << "this build knows no foreign floating-point state to leave";
    constexpr int kWidth = 1204;
    constexpr int kHeight = 799;
    RecordingCanvas expected(canvas().Width(), canvas().Height());
    DrawMandelbrot(expected);
    const auto found = floating_point_states::current();
    for (const auto& foreign : states) {
        SCOPED_TRACE(foreign.name);
        std::int64_t now = 0;
        canvas().SetClock([&now] { return ++now; });
        paintHook = { foreign.state, {} };
        const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, leaveForeignStateAtPaint, nullptr, GetCurrentThreadId());
        ASSERT_NE(hook, nullptr);
        SendMessageW(form.Button1->Handle(), BM_CLICK, 0, 0);
        UnhookWindowsHookEx(hook);
        canvas().SetClock({});
        floating_point_states::set(found);
        handlePendingMessages();
        const auto& paints = paintHook.found;
        ASSERT_GE(paints.size(), std::size_t { kHeight / (TControlCanvas::kFlushIntervalMs + 2) })
            << "the drawing painted too seldom";
        const auto others
            = std::count_if(paints.begin() + 1, paints.end(), [&](const auto& state) { return !(state == paints[0]); });
        EXPECT_EQ(others, 0) << "paints found the state of the one before them rather than the drawing's, "
                             << paints[0];
        const std::vector<COLORREF> shown = paintBoxInWindow(form.Handle(), kWidth, kHeight);
        int differing = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const TColor color = expected.at(x, y);
                const COLORREF want
                    = color == RecordingCanvas::kUnwritten ? kWhite : RGB(redOf(color), greenOf(color), blueOf(color));
                const COLORREF got = shown[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)];
                if (got != want && ++differing <= 5)
                    ADD_FAILURE() << "at (" << x << ", " << y << "): " << std::hex << got << ", expected " << want;
            }
        }
        EXPECT_EQ(differing, 0);
        std::printf("%s left at %zu paints: %d pixels differ\n", foreign.name.c_str(), paints.size(), differing);
    }
}

}
