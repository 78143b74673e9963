#include "ControlCanvas.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

std::int64_t steadyMilliseconds()
{
    using std::chrono::steady_clock;
    return std::chrono::duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t area(const TRect& rect) { return std::int64_t { rect.Width() } * rect.Height(); }

// A rectangle every pixel of which lies in a or in b: both, where they make
// one rectangle together, or else the larger.
TRect withinEither(const TRect& a, const TRect& b)
{
    if (a.IsEmpty() || b.Contains(a))
        return b;
    if (b.IsEmpty() || a.Contains(b))
        return a;
    const bool stacked = a.Left == b.Left && a.Right == b.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
    const bool sideBySide = a.Top == b.Top && a.Bottom == b.Bottom && a.Left <= b.Right && b.Left <= a.Right;
    if (stacked || sideBySide)
        return Bounds(a, b);
    return area(a) >= area(b) ? a : b;
}

}

ControlCanvas::ControlCanvas(Pixel brushColor)
    : m_brush(brushColor)
{
    SetClock({});
}

void ControlCanvas::SetClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(steadyMilliseconds);
    m_lastFlush = m_clock();
}

TRect ControlCanvas::visibleRect() const
{
    const TRect bounds = controlBounds();
    const TRect client = clientSize().Offset(-bounds.Left, -bounds.Top);
    return Intersection(TRect { 0, 0, bounds.Width(), bounds.Height() }, client);
}

void ControlCanvas::fitImageToControl()
{
    const TRect bounds = controlBounds();
    if (m_imageWidth == bounds.Width() && m_imageHeight == bounds.Height())
        return;
    resizeImage(bounds.Width(), bounds.Height());
    m_imageWidth = bounds.Width();
    m_imageHeight = bounds.Height();
    const TRect image { 0, 0, m_imageWidth, m_imageHeight };
    m_kept = Intersection(m_kept, image);
    m_covered = Intersection(m_covered, image);
    forgetRow();
}

// A screen keeps nothing of what lay outside the client area: once a drawing
// finds part of the image off the screen, that part is gone.
void ControlCanvas::forgetOffScreen(const TRect& visible)
{
    if (m_kept.IsEmpty() || visible.Contains(m_kept))
        return;
    const TRect kept = Intersection(m_kept, visible);
    if (kept.IsEmpty()) {
        fillImage(m_kept, blankPixel());
    } else {
        const TRect bands[] = {
            { m_kept.Left, m_kept.Top, m_kept.Right, kept.Top },
            { m_kept.Left, kept.Bottom, m_kept.Right, m_kept.Bottom },
            { m_kept.Left, kept.Top, kept.Left, kept.Bottom },
            { kept.Right, kept.Top, m_kept.Right, kept.Bottom },
        };
        for (const TRect& band : bands)
            if (!band.IsEmpty())
                fillImage(band, blankPixel());
    }
    m_covered = Intersection(m_covered, kept);
    m_kept = kept;
}

void ControlCanvas::fillImage(const TRect& rect, Pixel color)
{
    for (int y = rect.Top; y < rect.Bottom; ++y) {
        Pixel* pixels = imageRow(y);
        std::fill(pixels + rect.Left, pixels + rect.Right, color);
    }
}

// Looked up once a flush: a drawing hands control to the form only at a
// flush, and the form forgets it when the paint box or the client area
// changes in between. A form that would not be told looks it up each time.
const TRect& ControlCanvas::visible()
{
    if (m_visibleKnown && keepsRows())
        return m_visible;
    fitImageToControl();
    m_visible = visibleRect();
    forgetOffScreen(m_visible);
    m_visibleKnown = true;
    return m_visible;
}

void ControlCanvas::FillRect(const TRect& rect)
{
    forgetRow();
    const TRect target = Intersection(rect.Normalized(), visible());
    if (target.IsEmpty())
        return;
    fillImage(target, m_brush.Color());
    // The brush is solid.
    m_covered = withinEither(m_covered, target);
    m_kept = Bounds(m_kept, target);
    markDrawn(target);
    flushIfDue();
}

void ControlCanvas::setPixelInNewRow(int x, int y, Pixel color)
{
    startRow(y);
    writeInRow(x, color);
}

ControlCanvas::RowPixels ControlCanvas::Row(int y)
{
    if (y != m_row)
        startRow(y);
    if (m_rowPixels == nullptr)
        return {};
    return { m_rowPixels, static_cast<int>(m_rowLeft), static_cast<int>(m_rowLeft + m_rowWidth) };
}

void ControlCanvas::startRow(int y)
{
    // Checking the clock once a row keeps it off the per-pixel path.
    flushIfDue();
    const TRect& shown = visible();
    m_row = keepsRows() ? y : kNoRow;
    m_rowPixels = nullptr;
    m_rowWidth = 0;
    if (y < shown.Top || y >= shown.Bottom || shown.IsEmpty())
        return;
    m_rowPixels = imageRow(y);
    m_rowLeft = shown.Left;
    m_rowWidth = static_cast<std::uint64_t>(shown.Width());
    markRowDrawn(y);
}

void ControlCanvas::markDrawn(const TRect& rect)
{
    m_unflushed = Bounds(m_unflushed, rect);
    // Shows it once the drawing has returned to the event loop, if no flush
    // does before.
    invalidate(rect);
    m_invalidated = withinEither(m_invalidated, rect);
}

// The whole row counts as drawn: cheaper than tracking each pixel. A drawing
// goes on downwards, so once a flush the rest of the visible part is marked
// for the event loop at once: the paint shows the image there, the same
// pixels as the screen until the drawing reaches them.
void ControlCanvas::markRowDrawn(int y)
{
    const TRect row { m_visible.Left, y, m_visible.Right, y + 1 };
    m_kept = Bounds(m_kept, row);
    m_unflushed = Bounds(m_unflushed, row);
    if (m_invalidated.Contains(row))
        return;
    const TRect rest { m_visible.Left, y, m_visible.Right, m_visible.Bottom };
    invalidate(rest);
    m_invalidated = withinEither(m_invalidated, rest);
}

void ControlCanvas::Flush()
{
    if (m_unflushed.IsEmpty())
        return;
    // A copy: the flush forgets what it has shown.
    const TRect unflushed = m_unflushed;
    flush(unflushed);
}

void ControlCanvas::flushIfDue()
{
    if (!m_unflushed.IsEmpty() && m_clock() - m_lastFlush >= kFlushIntervalMs)
        Flush();
}

void ControlCanvas::Painted(const TRect& rect)
{
    if (rect.Contains(m_unflushed))
        m_unflushed = TRect {};
    m_lastFlush = m_clock();
    // After a paint the next row looks everything up again.
    forgetRow();
}
