/*
 * Keeps a paint box's drawing in a DIB section selected into a memory context, and copies it to
 * the form's window when the form paints. Writes go to the pixels through imageRow(); invalidate()
 * and flush() shift a changed rectangle from the box's coordinates to the client area's and ask
 * for a paint, which comes back through Paint(). Context, bitmap, previous bitmap, pixel pointer
 * and size describe one image and have to change together.
 */
#include "TControlCanvas.h"

#include "Exceptions.h"
#include "TForm.h"
#include "TPaintBox.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

RECT toRECT(const TRect& rect) { return RECT { rect.Left, rect.Top, rect.Right, rect.Bottom }; }

}

TControlCanvas::TControlCanvas(TPaintBox& control)
    : ControlCanvas(PixelColor(255, 255, 255))
    , m_control(control)
{
}

TControlCanvas::~TControlCanvas() { releaseImage(); }

void TControlCanvas::releaseImage()
{
    if (m_imageContext == nullptr)
        return;
    // GDI does not delete a bitmap that is still selected into a context, so the earlier one goes
    // back in first.
    SelectObject(m_imageContext, m_previousBitmap);
    DeleteObject(m_image);
    DeleteDC(m_imageContext);
    m_imageContext = nullptr;
    m_image = nullptr;
    m_previousBitmap = nullptr;
    m_pixels = nullptr;
}

HWND TControlCanvas::window() const { return m_control.Parent().Handle(); }

TRect TControlCanvas::clientSize() const
{
    RECT client;
    GetClientRect(window(), &client);
    return TRect { 0, 0, client.right - client.left, client.bottom - client.top };
}

TRect TControlCanvas::controlBounds() const
{
    const int left = m_control.Left();
    const int top = m_control.Top();
    return TRect { left, top, left + m_control.Width(), top + m_control.Height() };
}

ControlCanvas::Pixel TControlCanvas::blankPixel() const
{
    // A COLORREF has red in its low byte where the image has blue, so 0x00C8D0D4 becomes
    // 0x00D4D0C8.
    const COLORREF color = GetSysColor(COLOR_BTNFACE);
    return PixelColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// The new image is complete before a member changes, so a throw leaves the old one usable.
void TControlCanvas::resizeImage(int width, int height)
{
    // A DIB section has at least one pixel.
    const int imageWidth = std::max(width, 1);
    const int imageHeight = std::max(height, 1);
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = imageWidth;
    info.bmiHeader.biHeight = -imageHeight; // top row first
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a row needs no padding, so row y starts exactly y * width pixels in.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC context = CreateCompatibleDC(nullptr);
    const HBITMAP image
        = context != nullptr ? CreateDIBSection(context, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    // Out of GDI objects or memory: the canvas keeps the image it has, and the
    // drawing that asked for the new one reports the failure.
    if (image == nullptr || bits == nullptr) {
        if (image != nullptr)
            DeleteObject(image);
        if (context != nullptr)
            DeleteDC(context);
        throw EOutOfResources("the paint box's " + std::to_string(imageWidth) + "x" + std::to_string(imageHeight)
            + " image could not be made");
    }
    // The members take the new image while the locals hold the old one: the copy below reads
    // through the locals and writes through imageRow(), which uses the new width.
    const HDC oldContext = std::exchange(m_imageContext, context);
    const HBITMAP oldImage = std::exchange(m_image, image);
    const HGDIOBJ oldPreviousBitmap = std::exchange(m_previousBitmap, SelectObject(context, image));
    const Pixel* oldPixels = std::exchange(m_pixels, static_cast<Pixel*>(bits));
    const int oldWidth = std::exchange(m_imageWidth, imageWidth);
    const int oldHeight = std::exchange(m_imageHeight, imageHeight);
    const auto pixels = static_cast<std::size_t>(m_imageWidth) * static_cast<std::size_t>(m_imageHeight);
    std::fill_n(m_pixels, pixels, blankPixel());
    if (oldContext == nullptr)
        return;
    // Only the overlap is carried over: going from 100x50 to 80x60 copies 50 rows of 80 pixels and
    // leaves the last 10 rows blank.
    const int rows = std::min(oldHeight, m_imageHeight);
    const int columns = std::min(oldWidth, m_imageWidth);
    for (int y = 0; y < rows; ++y)
        std::copy_n(oldPixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(oldWidth), columns, imageRow(y));
    SelectObject(oldContext, oldPreviousBitmap);
    DeleteObject(oldImage);
    DeleteDC(oldContext);
}

ControlCanvas::Pixel* TControlCanvas::imageRow(int y)
{
    // There is no range check: y must lie in 0 to m_imageHeight - 1, and the pointer lasts until
    // the next resizeImage().
    return m_pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_imageWidth);
}

void TControlCanvas::invalidate(const TRect& rect)
{
    const RECT client = toRECT(rect.Offset(m_control.Left(), m_control.Top()));
    // FALSE skips erasing the background, which would flicker before the blit covers it.
    InvalidateRect(window(), &client, FALSE);
}

// The window paints it at once, and the end of that paint takes it to the
// screen (under Wine a copy to the window's context alone waits for the
// message loop).
void TControlCanvas::flush(const TRect& rect)
{
    const RECT client = toRECT(rect.Offset(m_control.Left(), m_control.Top()));
    RedrawWindow(window(), &client, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Painted(rect);
}

void TControlCanvas::Paint(HDC context, const RECT& update)
{
    try {
        fitImageToControl();
    } catch (const EOutOfResources&) {
        // Nothing may unwind through the window procedure: the paint shows
        // the image as it stands, the window's background if there is none.
        if (m_imageContext == nullptr)
            return;
    }
    const RECT box = toRECT(controlBounds());
    RECT target;
    if (!IntersectRect(&target, &box, &update))
        return;
    // The image starts at the box's corner: with the box at left 10 and an update from 30, copying
    // starts at image column 20.
    const POINT source { target.left - box.left, target.top - box.top };
    // After a failed resize the image can be smaller than the box: 100 columns read from column 20
    // give at most 80.
    const int width = std::min<int>(target.right - target.left, m_imageWidth - source.x);
    const int height = std::min<int>(target.bottom - target.top, m_imageHeight - source.y);
    if (width <= 0 || height <= 0)
        return;
    BitBlt(context, target.left, target.top, width, height, m_imageContext, source.x, source.y, SRCCOPY);
}
