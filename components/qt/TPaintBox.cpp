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
    // Opaque pixels copy straight across. Pixel for pixel: under a scale
    // factor each one becomes a sharp block.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : covered)
        painter.drawImage(rect.topLeft(), image, rect);
    const QRect painted = event->rect();
    m_canvas.Painted(TRect { painted.left(), painted.top(), painted.right() + 1, painted.bottom() + 1 });
}
