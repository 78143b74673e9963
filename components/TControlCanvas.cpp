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
    return m_image.rect() & client;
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
    markDrawn(target);
    flushIfDue();
}

void TControlCanvas::SetPixel(int x, int y, QRgb color)
{
    if (y != m_row || m_window == nullptr || m_window->size() != m_clientSize)
        startRow(y);
    if (!m_visible.contains(x, y))
        return;
    m_rowPixels[x] = color;
    markDrawn(QRect(x, y, 1, 1));
}

void TControlCanvas::startRow(int y)
{
    // Checking the clock once a row keeps it off the per-pixel path.
    flushIfDue();
    fitImageToControl();
    m_row = y;
    m_window = m_control.window();
    m_clientSize = m_window->size();
    m_visible = visibleRect();
    // scanLine() also detaches the image from any copy taken of it.
    m_rowPixels = m_visible.contains(m_visible.left(), y) ? reinterpret_cast<QRgb*>(m_image.scanLine(y)) : nullptr;
}

void TControlCanvas::markDrawn(const QRect& rect)
{
    if (m_unflushed.isEmpty()) {
        m_unflushed = rect;
        // Shows the rest once the drawing has returned to the event loop.
        m_control.update();
    } else {
        m_unflushed |= rect;
    }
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
