#pragma once

#include "TBrush.h"
#include "TRect.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <limits>

class TPaintBox;

// A pixel as the canvas stores it, from red, green and blue.
constexpr QRgb PixelColor(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return qRgb(static_cast<int>(red), static_cast<int>(green), static_cast<int>(blue));
}

// The canvas of a paint box. It draws through the client area of the paint
// box's window: it reports that area's size, and a write lands on the screen
// only where it falls inside both the paint box and the client area; every
// other write is dropped. What lands is kept, so that a repaint shows it
// again. It reaches the screen at once: at least every kFlushIntervalMs of
// drawing, without a return to the event loop, and the rest as soon as the
// drawing returns.
class TControlCanvas {
public:
    static constexpr int kFlushIntervalMs = 16;
    // Milliseconds on a clock that never goes back.
    using Clock = std::function<std::int64_t()>;

    explicit TControlCanvas(TPaintBox& control);

    int Width() const;
    int Height() const;
    TBrush& Brush() { return m_brush; }

    // Both take paint-box coordinates.
    void FillRect(const QRect& rect);
    void FillRect(const TRect& rect) { FillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height())); }
    void SetPixel(int x, int y, QRgb color)
    {
        // Everything but the write itself is looked up once a row, and again
        // after anything that could change it; the look-up stays out of line
        // so that a write within the row saves no registers.
        if (y != m_row) [[unlikely]] {
            setPixelInNewRow(x, y, color);
            return;
        }
        writeInRow(x, color);
    }

    // What has reached the screen; transparent where nothing has. A copy:
    // later writes leave it as it was.
    QImage Image() const;
    // Where the image is opaque: every pixel there has been drawn.
    const QRegion& Covered() const { return m_covered; }
    // Called by the paint box once it has painted rect.
    void Painted(const QRect& rect);
    // The clock that times the flushes: a test's own, or with none the
    // system's monotonic clock.
    void SetClock(Clock clock);

private:
    // Forgets the row once the window is resized or hidden. A visible
    // window is told of a resize at once; a hidden one may change size
    // unannounced, so its rows are never kept.
    class WindowWatcher final : public QObject {
    public:
        explicit WindowWatcher(TControlCanvas& canvas)
            : m_canvas(canvas)
        {
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        TControlCanvas& m_canvas;
    };

    void writeInRow(int x, QRgb color)
    {
        if (m_rowPixels != nullptr && x >= m_visibleLeft && x <= m_visibleRight)
            m_rowPixels[x] = color;
    }
    void setPixelInNewRow(int x, int y, QRgb color);
    QRect visibleRect() const;
    void fitImageToControl();
    void forgetOffScreen(const QRect& visible);
    void fillImage(const QRect& rect, QRgb color);
    void startRow(int y);
    void markDrawn(const QRect& rect);
    void flushIfDue();

    TPaintBox& m_control;
    TBrush m_brush;
    QImage m_image;
    QRegion m_covered;
    // Everything the image holds lies inside it.
    QRect m_kept;
    // The part drawn since the last paint, marked a row at a time.
    QRect m_unflushed;
    Clock m_clock;
    std::int64_t m_lastFlush { 0 };
    // No y a caller can pass, so that a forgotten row is never taken for
    // the one being written.
    static constexpr std::int64_t kNoRow = std::numeric_limits<std::int64_t>::min();
    // The row being written and what a write to it needs, looked up once a
    // row. Handing out the image drops them, so that the next write detaches
    // the image from the copy instead of writing through it.
    mutable std::int64_t m_row { kNoRow };
    QRgb* m_rowPixels { nullptr };
    QWidget* m_window { nullptr };
    WindowWatcher m_windowWatcher { *this };
    int m_visibleLeft { 0 };
    int m_visibleRight { -1 };
};
