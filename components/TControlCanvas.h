#pragma once

#include "TBrush.h"

#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QSize>

class QWidget;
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
    void SetPixel(int x, int y, QRgb color);

    // What has reached the screen; transparent where nothing has.
    const QImage& Image() const { return m_image; }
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
    QRect m_unflushed;
    QElapsedTimer m_sinceFlush;
    // The row being written and what a write to it needs, looked up once a row.
    int m_row { -1 };
    QRgb* m_rowPixels { nullptr };
    const QWidget* m_window { nullptr };
    QSize m_clientSize;
    QRect m_visible;
};
