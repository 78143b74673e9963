#include "TControlCanvas.h"

#include "TPaintBox.h"

#include <QEvent>

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

std::int64_t steadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}

TControlCanvas::TControlCanvas(TPaintBox& control)
    : m_control(control)
{
    SetClock({});
}

void TControlCanvas::SetClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(steadyMilliseconds);
    m_lastFlush = m_clock();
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
    m_kept &= QRect(QPoint(0, 0), m_control.size());
}

// A screen keeps nothing of what lay outside the client area: once a drawing
// finds part of the image off the screen, that part is gone.
void TControlCanvas::forgetOffScreen(const QRect& visible)
{
    if (m_kept.isEmpty() || visible.contains(m_kept))
        return;
    const QRect kept = m_kept & visible;
    for (const QRect& rect : QRegion(m_kept) - kept)
        fillImage(rect, qRgba(0, 0, 0, 0));
    m_covered &= kept;
    m_kept = kept;
}

void TControlCanvas::fillImage(const QRect& rect, QRgb color)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        std::fill(pixels + rect.left(), pixels + rect.right() + 1, color);
    }
}

QImage TControlCanvas::Image() const
{
    m_row = kNoRow;
    return m_image;
}

void TControlCanvas::FillRect(const QRect& rect)
{
    m_row = kNoRow;
    fitImageToControl();
    const QRect visible = visibleRect();
    forgetOffScreen(visible);
    const QRect target = rect.normalized() & visible;
    if (target.isEmpty())
        return;
    const QRgb color = m_brush.Color().rgba();
    fillImage(target, color);
    if (qAlpha(color) == 255)
        m_covered |= target;
    m_kept |= target;
    markDrawn(target);
    flushIfDue();
}

bool TControlCanvas::WindowWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Hide)
        m_canvas.m_row = TControlCanvas::kNoRow;
    return QObject::eventFilter(watched, event);
}

void TControlCanvas::setPixelInNewRow(int x, int y, QRgb color)
{
    startRow(y);
    writeInRow(x, color);
}

void TControlCanvas::startRow(int y)
{
    // Checking the clock once a row keeps it off the per-pixel path.
    flushIfDue();
    fitImageToControl();
    QWidget* window = m_control.window();
    if (window != m_window) {
        if (m_window != nullptr)
            m_window->removeEventFilter(&m_windowWatcher);
        window->installEventFilter(&m_windowWatcher);
        m_window = window;
    }
    m_row = window->isVisible() ? y : kNoRow;
    const QRect visible = visibleRect();
    forgetOffScreen(visible);
    m_visibleLeft = visible.left();
    m_visibleRight = visible.right();
    m_rowPixels = nullptr;
    if (y < visible.top() || y > visible.bottom())
        return;
    // scanLine() also detaches the image from any copy taken of it.
    m_rowPixels = reinterpret_cast<QRgb*>(m_image.scanLine(y));
    // The whole row counts as drawn: cheaper than tracking each pixel.
    const QRect row(visible.left(), y, visible.width(), 1);
    m_kept |= row;
    markDrawn(row);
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
    if (m_unflushed.isEmpty() || m_clock() - m_lastFlush < kFlushIntervalMs)
        return;
    // Paints and flushes to the screen now, without handling any input.
    m_control.repaint(m_unflushed);
}

void TControlCanvas::Painted(const QRect& rect)
{
    if (rect.contains(m_unflushed))
        m_unflushed = QRect();
    m_lastFlush = m_clock();
}
