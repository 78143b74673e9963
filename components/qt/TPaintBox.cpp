#include "TPaintBox.h"

#include <QPaintEvent>
#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // paintEvent() paints the background itself where nothing has been drawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage image = m_canvas.Image();
    const QRegion covered = event->region() & ToQRect(m_canvas.Covered());
    const QRegion uncovered = event->region() - covered;
    for (const QRect& rect : uncovered) {
        painter.fillRect(rect, palette().window());
        painter.drawImage(rect.topLeft(), image, rect);
    }
    // Opaque pixels copy straight across. Told that they are opaque, which
    // does not change how they read, Qt copies them row by row onto a
    // window of that format (X11's, the offscreen platform's) instead of
    // blending them a span at a time. Pixel for pixel: under a scale factor
    // each one becomes a sharp block.
    const QImage opaque(image.constBits(), image.width(), image.height(), image.bytesPerLine(), QImage::Format_RGB32);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : covered)
        painter.drawImage(rect.topLeft(), opaque, rect);
    const QRect painted = event->rect();
    m_canvas.Painted(TRect { painted.left(), painted.top(), painted.right() + 1, painted.bottom() + 1 });
}
