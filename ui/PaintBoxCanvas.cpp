#include "PaintBoxCanvas.h"

#include "TRect.h"

void PaintBoxCanvas::clear()
{
    m_canvas.FillRect(TRect { 0, 0, m_canvas.Width(), m_canvas.Height() });
}

void PaintBoxCanvas::setPixel(std::int32_t x, std::int32_t y, TColor color)
{
    m_canvas.SetPixel(x, y, PixelColor(redOf(color), greenOf(color), blueOf(color)));
}
