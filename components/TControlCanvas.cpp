#include "TControlCanvas.h"

#include "TPaintBox.h"

#include <algorithm>

TControlCanvas::TControlCanvas(TPaintBox& control)
    : m_control(control)
{
    m_sinceFlush.start();
}

int TControlCanvas::Width() const
{
    return m_control.window()->width();
}

int TControlCanvas::Height() const
{
    return m_control.window()->height();
}

QRect TControlCanvas::visibleRect() const
{
    const QWidget* window = m_control.window();
    const QRect client(m_control.mapFrom(window, QPoint(0, 0)), window->size());
    return QRect(QPoint(0, 0), m_control.size()) & client;
}

void TControlCanvas::fitImageToControl()
{
    if (m_image.size() == m_control.size())
        return;
    QImage resized(m_control.size(), QImage::Format_ARGB32_Premultiplied);
    resized.fill(Qt::transparent);
    const int rows = std::min(resized.height(), m_image.height());
    const auto bytes = static_cast<std::size_t>(std::min(resized.bytesPerLine(), m_image.bytesPerLine()));
    for (int y = 0; y < rows; ++y)
        std::copy_n(m_image.constScanLine(y), bytes, resized.scanLine(y));
    m_image = resized;
    m_covered &= QRect(QPoint(0, 0), m_control.size());
}

void TControlCanvas::FillRect(const QRect& rect)
{
    m_row = -1;
    fitImageToControl();
    const QRect target = rect.normalized() & visibleRect();
    if (target.isEmpty())
        return;
    const QRgb color = m_brush.Color().rgba();
    for (int y = target.top(); y <= target.bottom(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        std::fill(pixels + target.left(), pixels + target.right() + 1, color);
    }
    if (qAlpha(color) == 255)
        m_covered |= target;
    markDrawn(target);
    flushIfDue();
}

void TControlCanvas::startRow(int y)
{
    // Checking the clock once a row keeps it off the per-pixel path.
    flushIfDue();
    fitImageToControl();
    m_row = y;
    m_window = m_control.window();
    m_clientSize = m_window->size();
    const QRect visible = visibleRect();
    m_visibleLeft = visible.left();
    m_visibleRight = visible.right();
    m_rowPixels = nullptr;
    if (y < visible.top() || y > visible.bottom())
        return;
    // scanLine() also detaches the image from any copy taken of it.
    m_rowPixels = reinterpret_cast<QRgb*>(m_image.scanLine(y));
    // The whole row counts as drawn: cheaper than tracking each pixel.
    markDrawn(QRect(visible.left(), y, visible.width(), 1));
}

void TControlCanvas::markDrawn(const QRect& rect)
{
    m_unflushed = m_unflushed.isEmpty() ? rect : m_unflushed | rect;
    // Shows it once the drawing has returned to the event loop, if no flush
    // does before.
    m_control.update(rect);
}

void TControlCanvas::flushIfDue()
{
    if (m_unflushed.isEmpty() || m_sinceFlush.elapsed() < kFlushIntervalMs)
        return;
    // Paints and flushes to the screen now, without handling any input.
    m_control.repaint(m_unflushed);
}

void TControlCanvas::Painted(const QRect& rect)
{
    if (rect.contains(m_unflushed))
        m_unflushed = QRect();
    m_sinceFlush.restart();
}
