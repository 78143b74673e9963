#pragma once

#include "TBrush.h"

#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <QSize>

class TPaintBox;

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

    explicit TControlCanvas(TPaintBox& control);

    int Width() const;
    int Height() const;
    TBrush& Brush() { return m_brush; }

    // Both take paint-box coordinates.
    void FillRect(const QRect& rect);
    void SetPixel(int x, int y, QRgb color)
    {
        // Everything but the write itself is looked up once a row.
        if (y != m_row || m_window == nullptr || m_window->size() != m_clientSize)
            startRow(y);
        if (m_rowPixels != nullptr && x >= m_visibleLeft && x <= m_visibleRight)
            m_rowPixels[x] = color;
    }

    // What has reached the screen; transparent where nothing has.
    const QImage& Image() const { return m_image; }
    // Where the image is opaque: every pixel there has been drawn.
    const QRegion& Covered() const { return m_covered; }
    // Called by the paint box once it has painted rect.
    void Painted(const QRect& rect);

private:
    QRect visibleRect() const;
    void fitImageToControl();
    void startRow(int y);
    void markDrawn(const QRect& rect);
    void flushIfDue();

    TPaintBox& m_control;
    TBrush m_brush;
    QImage m_image;
    QRegion m_covered;
    // The part drawn since the last paint, marked a row at a time.
    QRect m_unflushed;
    QElapsedTimer m_sinceFlush;
    // The row being written and what a write to it needs, looked up once a row.
    int m_row { -1 };
    QRgb* m_rowPixels { nullptr };
    const QWidget* m_window { nullptr };
    QSize m_clientSize;
    int m_visibleLeft { 0 };
    int m_visibleRight { -1 };
};
