#pragma once

#include "RowSurface.h"
#include "TCanvas.h"
#include "TColor.h"
#include "TControlCanvas.h"

#include <cstdint>
#include <type_traits>

// The form's quick conversion of a drawing's colour gives the pixel its
// PixelColor() gives, whichever form is built; bits above blue are no part
// of the colour.
static_assert(PixelColorOf(rgb(0x12, 0x34, 0x56)) == PixelColor(0x12, 0x34, 0x56));
static_assert(PixelColorOf(0xff000000) == PixelColor(0, 0, 0));
// The renderer writes the canvas's pixels as its own.
static_assert(std::is_same_v<ControlCanvas::Pixel, std::uint32_t>);

// Presents a paint box's canvas as the renderer's drawing surface for one
// drawing, whose end it puts on the screen. Clearing fills the rectangle
// from (0, 0) to the reported size with the brush. The
// class is final and its set-pixel defined here, so that the renderer's
// loop calls the canvas's own inline write directly; it hands out the
// canvas's rows, so that the renderer writes a row's pixels a vector at a
// time.
class PaintBoxCanvas final : public TCanvas {
public:
    explicit PaintBoxCanvas(TControlCanvas& canvas)
        : m_canvas(canvas)
    {
    }
    ~PaintBoxCanvas() override { m_canvas.Flush(); }
    PaintBoxCanvas(const PaintBoxCanvas&) = delete;
    PaintBoxCanvas& operator=(const PaintBoxCanvas&) = delete;

    std::int32_t width() const override { return m_canvas.Width(); }
    std::int32_t height() const override { return m_canvas.Height(); }
    void clear() override;
    void setPixel(std::int32_t x, std::int32_t y, TColor color) override
    {
        m_canvas.SetPixel(x, y, PixelColorOf(color));
    }

    mandelbrot::PixelRow pixelRow(std::int32_t y)
    {
        const ControlCanvas::RowPixels row = m_canvas.Row(y);
        return { row.pixels, row.left, row.right };
    }
    static constexpr std::uint32_t pixelOf(TColor color) { return PixelColorOf(color); }

private:
    TControlCanvas& m_canvas;
};
