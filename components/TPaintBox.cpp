#include "TPaintBox.h"

#include <QPaintEvent>
#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TPaintBox::paintEvent(QPaintEvent* event)
{
    // Pixel for pixel: under a scale factor each one becomes a sharp block.
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), m_canvas.Image(), event->rect());
    m_canvas.Painted(event->rect());
}
