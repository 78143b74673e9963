#pragma once

#include "TBrush.h"
#include "TRect.h"

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <limits>

class TPaintBox;

// A pixel as the canvas stores it: red, green and blue.
constexpr std::uint32_t PixelColor(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return (red << 16) | (green << 8) | blue;
}

// The canvas of a paint box. It draws through the client area of the paint
// box's window: it reports that area's size, and a write lands on the screen
// only where it falls inside both the paint box and the client area; every
// other write is dropped. What lands is kept, so that a repaint shows it
// again. It reaches the screen at once: at least every kFlushIntervalMs of
// drawing, without running the message loop, and the rest as soon as the
// drawing returns to it.
class TControlCanvas {
public:
    static constexpr int kFlushIntervalMs = 16;

    explicit TControlCanvas(TPaintBox& control);
    ~TControlCanvas();
    TControlCanvas(const TControlCanvas&) = delete;
    TControlCanvas& operator=(const TControlCanvas&) = delete;

    int Width() const;
    int Height() const;
    TBrush& Brush() { return m_brush; }

    // Both take paint-box coordinates.
    void FillRect(const TRect& rect);
    void SetPixel(int x, int y, std::uint32_t color)
    {
        // Everything but the write itself is looked up once a row.
        if (y != m_row)
            startRow(y);
        if (m_rowPixels != nullptr && x >= m_visible.left && x < m_visible.right)
            m_rowPixels[x] = color;
    }

    // Paints the part of update (client coordinates) that the paint box covers.
    void Paint(HDC context, const RECT& update);

private:
    HWND window() const;
    RECT visibleRect() const;
    void fitImageToControl();
    void releaseImage();
    void forgetOffScreen(const RECT& visible);
    void fillImage(const RECT& rect, std::uint32_t color);
    void startRow(int y);
    void forgetRow();
    void markDrawn(const RECT& rect);
    void flushIfDue();
    void flush();

    TPaintBox& m_control;
    TBrush m_brush;
    // What has been drawn, the window's background elsewhere: a DIB section
    // of the paint box's size, top row first.
    HDC m_imageContext { nullptr };
    HBITMAP m_image { nullptr };
    HGDIOBJ m_previousBitmap { nullptr };
    std::uint32_t* m_pixels { nullptr };
    int m_imageWidth { 0 };
    int m_imageHeight { 0 };
    // Everything drawn lies inside it.
    RECT m_kept {};
    // The part drawn since the last flush, marked a row at a time.
    RECT m_unflushed {};
    std::chrono::steady_clock::time_point m_lastFlush { std::chrono::steady_clock::now() };
    // No y a caller can pass, so that a forgotten row is never taken for
    // the one being written.
    static constexpr std::int64_t kNoRow = std::numeric_limits<std::int64_t>::min();
    // The row being written and what a write to it needs.
    std::int64_t m_row { kNoRow };
    std::uint32_t* m_rowPixels { nullptr };
    RECT m_visible {};
};
