#include "TControlCanvas.h"

#include "TForm.h"
#include "TPaintBox.h"

#include <algorithm>

namespace {

std::uint32_t backgroundPixel()
{
    const COLORREF color = GetSysColor(COLOR_BTNFACE);
    return PixelColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

bool isEmpty(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

RECT intersection(const RECT& a, const RECT& b)
{
    RECT result;
    if (!IntersectRect(&result, &a, &b))
        return RECT {};
    return result;
}

RECT unionOf(const RECT& a, const RECT& b)
{
    if (isEmpty(a))
        return b;
    if (isEmpty(b))
        return a;
    RECT result;
    UnionRect(&result, &a, &b);
    return result;
}

bool contains(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

}

TControlCanvas::TControlCanvas(TPaintBox& control)
    : m_control(control)
{
}

TControlCanvas::~TControlCanvas()
{
    releaseImage();
}

void TControlCanvas::releaseImage()
{
    if (m_imageContext == nullptr)
        return;
    SelectObject(m_imageContext, m_previousBitmap);
    DeleteObject(m_image);
    DeleteDC(m_imageContext);
    m_imageContext = nullptr;
    m_image = nullptr;
    m_previousBitmap = nullptr;
    m_pixels = nullptr;
}

HWND TControlCanvas::window() const
{
    return m_control.Parent().Handle();
}

int TControlCanvas::Width() const
{
    RECT client;
    GetClientRect(window(), &client);
    return client.right - client.left;
}

int TControlCanvas::Height() const
{
    RECT client;
    GetClientRect(window(), &client);
    return client.bottom - client.top;
}

RECT TControlCanvas::visibleRect() const
{
    RECT client;
    GetClientRect(window(), &client);
    OffsetRect(&client, -m_control.Left(), -m_control.Top());
    const RECT control { 0, 0, m_control.Width(), m_control.Height() };
    return intersection(control, client);
}

void TControlCanvas::fitImageToControl()
{
    if (m_imageContext != nullptr && m_imageWidth == m_control.Width() && m_imageHeight == m_control.Height())
        return;
    releaseImage();
    m_imageWidth = std::max(m_control.Width(), 1);
    m_imageHeight = std::max(m_control.Height(), 1);
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = m_imageWidth;
    info.bmiHeader.biHeight = -m_imageHeight; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_imageContext = CreateCompatibleDC(nullptr);
    m_image = CreateDIBSection(m_imageContext, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_previousBitmap = SelectObject(m_imageContext, m_image);
    m_pixels = static_cast<std::uint32_t*>(bits);
    std::fill_n(m_pixels, static_cast<std::size_t>(m_imageWidth) * static_cast<std::size_t>(m_imageHeight), backgroundPixel());
    m_kept = RECT {};
    forgetRow();
}

void TControlCanvas::fillImage(const RECT& rect, std::uint32_t color)
{
    for (int y = rect.top; y < rect.bottom; ++y) {
        std::uint32_t* row = m_pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_imageWidth);
        std::fill(row + rect.left, row + rect.right, color);
    }
}

// A screen keeps nothing of what lay outside the client area: once a drawing
// finds part of the image off the screen, that part shows the background.
void TControlCanvas::forgetOffScreen(const RECT& visible)
{
    if (isEmpty(m_kept) || contains(visible, m_kept))
        return;
    const std::uint32_t background = backgroundPixel();
    const RECT kept = intersection(m_kept, visible);
    const RECT bands[] = {
        { m_kept.left, m_kept.top, m_kept.right, std::max(m_kept.top, kept.top) },
        { m_kept.left, std::max(m_kept.top, kept.bottom), m_kept.right, m_kept.bottom },
        { m_kept.left, kept.top, std::max(m_kept.left, kept.left), kept.bottom },
        { std::max(m_kept.left, kept.right), kept.top, m_kept.right, kept.bottom },
    };
    if (isEmpty(kept))
        fillImage(m_kept, background);
    else
        for (const RECT& band : bands)
            if (!isEmpty(band))
                fillImage(band, background);
    m_kept = kept;
}

void TControlCanvas::FillRect(const TRect& rect)
{
    forgetRow();
    fitImageToControl();
    const RECT visible = visibleRect();
    forgetOffScreen(visible);
    const RECT target = intersection(RECT { std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom), std::max(rect.Left, rect.Right), std::max(rect.Top, rect.Bottom) }, visible);
    if (isEmpty(target))
        return;
    fillImage(target, m_brush.Color());
    m_kept = unionOf(m_kept, target);
    markDrawn(target);
    flushIfDue();
}

void TControlCanvas::startRow(int y)
{
    // Checking the clock once a row keeps it off the per-pixel path.
    flushIfDue();
    fitImageToControl();
    m_row = y;
    m_visible = visibleRect();
    forgetOffScreen(m_visible);
    m_rowPixels = nullptr;
    if (y < m_visible.top || y >= m_visible.bottom)
        return;
    m_rowPixels = m_pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_imageWidth);
    // The whole row counts as drawn: cheaper than tracking each pixel.
    const RECT row { m_visible.left, y, m_visible.right, y + 1 };
    m_kept = unionOf(m_kept, row);
    markDrawn(row);
}

// The next write looks its row up again: the image, or what of it is
// visible, may have changed.
void TControlCanvas::forgetRow()
{
    m_row = kNoRow;
    m_rowPixels = nullptr;
}

void TControlCanvas::markDrawn(const RECT& rect)
{
    m_unflushed = unionOf(m_unflushed, rect);
    // Shows it once the drawing has returned to the message loop, if no
    // flush does before.
    RECT client = rect;
    OffsetRect(&client, m_control.Left(), m_control.Top());
    InvalidateRect(window(), &client, FALSE);
}

void TControlCanvas::flushIfDue()
{
    if (isEmpty(m_unflushed) || std::chrono::steady_clock::now() - m_lastFlush < std::chrono::milliseconds(kFlushIntervalMs))
        return;
    flush();
}

// Shows the drawn part now, without handling any message: the window paints
// it at once, and the end of that paint takes it to the screen (under Wine a
// copy to the window's context alone waits for the message loop).
void TControlCanvas::flush()
{
    RECT client = m_unflushed;
    OffsetRect(&client, m_control.Left(), m_control.Top());
    RedrawWindow(window(), &client, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    m_unflushed = RECT {};
    m_lastFlush = std::chrono::steady_clock::now();
}

void TControlCanvas::Paint(HDC context, const RECT& update)
{
    fitImageToControl();
    RECT box { m_control.Left(), m_control.Top(), m_control.Left() + m_control.Width(), m_control.Top() + m_control.Height() };
    const RECT target = intersection(box, update);
    if (isEmpty(target))
        return;
    BitBlt(context, target.left, target.top, target.right - target.left, target.bottom - target.top, m_imageContext, target.left - box.left,
        target.top - box.top, SRCCOPY);
}
