#pragma once

#include "TBrush.h"
#include "TRect.h"

#include <cstdint>
#include <functional>
#include <limits>

// The canvas of a paint box, as every form of the component layer has it. It
// draws through the client area of the paint box's window: it reports that
// area's size, and a write lands on the screen only where it falls inside
// both the paint box and the client area; every other write is dropped. What
// lands is kept in an image of the paint box's size, so that a repaint shows
// it again. It reaches the screen at once: at least every kFlushIntervalMs of
// drawing, without a return to the event loop, and the rest when the drawing
// ends (Flush()), before the event loop handles input that waited for it.
//
// A form derives its TControlCanvas from it and supplies only its surface,
// through the hooks below: the image the writes land in, how a part of it
// reaches the screen, and where the paint box and the client area lie. Those
// places are looked up once a clear or a flush, and again whenever the form
// calls forgetRow(); what the event loop is to show is marked once a flush
// too. The other hooks run once a row; a write within a row calls none.
class ControlCanvas {
public:
    // A pixel as the form's image stores it; the form's PixelColor() makes one.
    using Pixel = std::uint32_t;
    // Milliseconds on a clock that never goes back.
    using Clock = std::function<std::int64_t()>;
    static constexpr int kFlushIntervalMs = 16;

    ControlCanvas(const ControlCanvas&) = delete;
    ControlCanvas& operator=(const ControlCanvas&) = delete;

    int Width() const { return clientSize().Width(); }
    int Height() const { return clientSize().Height(); }
    TBrush& Brush() { return m_brush; }

    // The part of row y that writes land in: pixels[x] for left <= x < right,
    // none where the row is not visible.
    struct RowPixels {
        Pixel* pixels { nullptr };
        int left { 0 };
        int right { 0 };
    };

    // All take paint-box coordinates.
    void FillRect(const TRect& rect);
    // Does what the first write to row y does besides the write itself: a
    // flush if one is due, the row counted as drawn. The row may be written
    // until the next call on the canvas; what lands is as if SetPixel had
    // written it.
    RowPixels Row(int y);
    void SetPixel(int x, int y, Pixel color)
    {
        // Everything but the write itself is looked up once a row, and again
        // after anything that could change it; the look-up stays out of line
        // so that a write within the row saves no registers.
        if (y != m_row) [[unlikely]] {
            setPixelInNewRow(x, y, color);
            return;
        }
        writeInRow(x, color);
    }

    // Shows now what is drawn and not yet shown. A drawing ends with it: a
    // paint the event loop would bring comes only after the input that
    // waited for the drawing, and a close among that input would take the
    // window away with the drawing's last rows never shown.
    void Flush();

    // The clock that times the flushes: a test's own, or with none the
    // system's monotonic clock.
    void SetClock(Clock clock);
    // Called once rect (paint-box coordinates) has reached the screen.
    void Painted(const TRect& rect);
    // Where every pixel of the image has been drawn: a form may paint it by
    // a plain copy, without the background beneath.
    const TRect& Covered() const { return m_covered; }

protected:
    explicit ControlCanvas(Pixel brushColor);
    ~ControlCanvas() = default;

    // The client area of the paint box's window, at (0, 0).
    virtual TRect clientSize() const = 0;
    // The paint box, in client-area coordinates.
    virtual TRect controlBounds() const = 0;
    // What the image holds where nothing has been drawn.
    virtual Pixel blankPixel() const = 0;
    // Gives the image a new size: what lies inside both sizes keeps its
    // pixels, the rest is blank.
    virtual void resizeImage(int width, int height) = 0;
    // Row y of the image, ready to be written.
    virtual Pixel* imageRow(int y) = 0;
    // Whether a row looked up now may be written until the form calls
    // forgetRow(); if not, each write looks its row up again.
    virtual bool keepsRows() { return true; }
    // Has rect (paint-box coordinates) shown once the drawing returns to the
    // event loop.
    virtual void invalidate(const TRect& rect) = 0;
    // Shows rect (paint-box coordinates) now, without handling any input,
    // and calls Painted() once it has.
    virtual void flush(const TRect& rect) = 0;

    // Makes the image the paint box's size, if it is not.
    void fitImageToControl();
    // The next write looks its row up again: the image, or what of it is
    // visible, may have changed.
    void forgetRow()
    {
        m_row = kNoRow;
        m_rowPixels = nullptr;
        m_rowWidth = 0;
        m_visibleKnown = false;
        m_invalidated = TRect {};
    }

private:
    void writeInRow(int x, Pixel color)
    {
        // One unsigned comparison tests both ends; a row with no pixels has
        // no width, so nothing lands in it.
        if (static_cast<std::uint64_t>(x - m_rowLeft) < m_rowWidth)
            m_rowPixels[x] = color;
    }
    void setPixelInNewRow(int x, int y, Pixel color);
    void startRow(int y);
    const TRect& visible();
    TRect visibleRect() const;
    void forgetOffScreen(const TRect& visible);
    void fillImage(const TRect& rect, Pixel color);
    void markDrawn(const TRect& rect);
    void markRowDrawn(int y);
    void flushIfDue();

    TBrush m_brush;
    int m_imageWidth { 0 };
    int m_imageHeight { 0 };
    // Everything the image holds lies inside it.
    TRect m_kept;
    TRect m_covered;
    // The part drawn since the last flush, marked a row at a time.
    TRect m_unflushed;
    // What the paint box shows of the image, as looked up once a flush.
    TRect m_visible;
    bool m_visibleKnown { false };
    // The part that is shown once the drawing returns to the event loop,
    // unless a paint comes first.
    TRect m_invalidated;
    Clock m_clock;
    std::int64_t m_lastFlush { 0 };
    // No y a caller can pass, so that a forgotten row is never taken for
    // the one being written.
    static constexpr std::int64_t kNoRow = std::numeric_limits<std::int64_t>::min();
    // The row being written and what a write to it needs, looked up once a
    // row; a forgotten row has no pixels and no width, so no write can land
    // in it. The bounds are 64-bit: a pixel's store cannot alias them, so
    // they stay in registers along a row.
    std::int64_t m_row { kNoRow };
    Pixel* m_rowPixels { nullptr };
    std::int64_t m_rowLeft { 0 };
    std::uint64_t m_rowWidth { 0 };
};
