#include "TControlCanvas.h"

#include "Page.h"
#include "TForm.h"
#include "TPaintBox.h"

#include <algorithm>

namespace {

// What remains of the scheduled paint once shown is on the screen. A
// drawing's flushes show whole rows from where the last one ended, and the
// scheduled part runs from there down: cut them off its top, or the paint
// after the drawing shows all of it once more. Any other overlap leaves it
// whole.
TRect unshown(const TRect& scheduled, const TRect& shown)
{
    if (shown.Contains(scheduled))
        return {};
    const bool acrossIt = shown.Left <= scheduled.Left && shown.Right >= scheduled.Right;
    if (acrossIt && shown.Top <= scheduled.Top && shown.Bottom > scheduled.Top)
        return { scheduled.Left, shown.Bottom, scheduled.Right, scheduled.Bottom };
    return scheduled;
}

}

TControlCanvas::TControlCanvas(TPaintBox& control)
    : ControlCanvas(PixelColor(255, 255, 255))
    , m_control(control)
{
}

TControlCanvas::~TControlCanvas() { Page::cancelPaint(*this); }

TRect TControlCanvas::clientSize() const { return m_control.Parent().ClientRect(); }

TRect TControlCanvas::controlBounds() const { return m_control.Bounds(); }

void TControlCanvas::resizeImage(int width, int height)
{
    std::vector<Pixel> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), blankPixel());
    const int rows = std::min(height, m_imageHeight);
    const int columns = std::min(width, m_imageWidth);
    for (int y = 0; y < rows; ++y)
        std::copy_n(m_pixels.begin() + static_cast<std::ptrdiff_t>(y) * m_imageWidth, columns,
            pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    m_pixels.swap(pixels);
    m_imageWidth = width;
    m_imageHeight = height;
    m_scheduled = Intersection(m_scheduled, TRect { 0, 0, width, height });
}

ControlCanvas::Pixel* TControlCanvas::imageRow(int y)
{
    return m_pixels.data() + static_cast<std::ptrdiff_t>(y) * m_imageWidth;
}

void TControlCanvas::invalidate(const TRect& rect)
{
    m_scheduled = Bounds(m_scheduled, rect);
    Page::schedulePaint(*this);
}

// The page receives the message while the worker is still drawing, and puts
// it on the screen in its next frame.
void TControlCanvas::flush(const TRect& rect)
{
    const TRect shown = Intersection(rect, TRect { 0, 0, m_imageWidth, m_imageHeight });
    if (!shown.IsEmpty())
        Page::paint(m_control.Id(), shown, m_pixels.data(), m_imageWidth);
    m_scheduled = unshown(m_scheduled, rect);
    Painted(rect);
}

void TControlCanvas::PaintScheduled()
{
    if (m_scheduled.IsEmpty())
        return;
    const TRect scheduled = m_scheduled;
    flush(scheduled);
}
