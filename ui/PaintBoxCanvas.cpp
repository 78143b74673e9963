#include "PaintBoxCanvas.h"

#include <QRect>

void PaintBoxCanvas::clear()
{
    m_canvas.FillRect(QRect(0, 0, m_canvas.Width(), m_canvas.Height()));
}

void PaintBoxCanvas::setPixel(std::int32_t x, std::int32_t y, TColor color)
{
    m_canvas.SetPixel(x, y, qRgb(static_cast<int>(redOf(color)), static_cast<int>(greenOf(color)), static_cast<int>(blueOf(color))));
}
