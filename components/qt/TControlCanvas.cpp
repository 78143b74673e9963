#include "TControlCanvas.h"

#include "TPaintBox.h"

#include <QEvent>

#include <algorithm>

TControlCanvas::TControlCanvas(TPaintBox& control)
    : ControlCanvas(PixelColor(255, 255, 255))
    , m_control(control)
{
    m_control.installEventFilter(&m_windowWatcher);
}

TRect TControlCanvas::clientSize() const
{
    const QWidget* window = m_control.window();
    return TRect { 0, 0, window->width(), window->height() };
}

TRect TControlCanvas::controlBounds() const
{
    const QPoint origin = m_control.mapTo(m_control.window(), QPoint(0, 0));
    return TRect { origin.x(), origin.y(), origin.x() + m_control.width(), origin.y() + m_control.height() };
}

void TControlCanvas::resizeImage(int width, int height)
{
    QImage resized(width, height, QImage::Format_ARGB32_Premultiplied);
    resized.fill(Qt::transparent);
    const int rows = std::min(resized.height(), m_image.height());
    const auto bytes = static_cast<std::size_t>(std::min(resized.bytesPerLine(), m_image.bytesPerLine()));
    for (int y = 0; y < rows; ++y)
        std::copy_n(m_image.constScanLine(y), bytes, resized.scanLine(y));
    m_image = resized;
}

ControlCanvas::Pixel* TControlCanvas::imageRow(int y)
{
    // scanLine() also detaches the image from any copy taken of it.
    return reinterpret_cast<Pixel*>(m_image.scanLine(y));
}

QImage TControlCanvas::Image()
{
    // The next write detaches the image from the copy instead of writing
    // through it.
    forgetRow();
    return m_image;
}

bool TControlCanvas::keepsRows()
{
    QWidget* window = m_control.window();
    if (window != m_window) {
        if (m_window != nullptr)
            m_window->removeEventFilter(&m_windowWatcher);
        window->installEventFilter(&m_windowWatcher);
        m_window = window;
    }
    return window->isVisible();
}

bool TControlCanvas::WindowWatcher::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Hide)
        m_canvas.forgetRow();
    return QObject::eventFilter(watched, event);
}

void TControlCanvas::invalidate(const TRect& rect) { m_control.update(ToQRect(rect)); }

void TControlCanvas::flush(const TRect& rect)
{
    // Paints and flushes to the screen now, without handling any input; the
    // paint box's paint event tells the canvas.
    m_control.repaint(ToQRect(rect));
}
