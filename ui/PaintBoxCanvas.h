#pragma once

#include "TCanvas.h"
#include "TControlCanvas.h"

// Presents a paint box's canvas as the renderer's drawing surface. Clearing
// fills the rectangle from (0, 0) to the reported size with the brush. The
// class is final and its set-pixel defined here, so that the renderer's
// loop calls the canvas's own inline write directly.
class PaintBoxCanvas final : public TCanvas {
public:
    explicit PaintBoxCanvas(TControlCanvas& canvas)
        : m_canvas(canvas)
    {
    }

    std::int32_t width() const override { return m_canvas.Width(); }
    std::int32_t height() const override { return m_canvas.Height(); }
    void clear() override;
    void setPixel(std::int32_t x, std::int32_t y, TColor color) override
    {
        m_canvas.SetPixel(x, y, PixelColorOf(color));
    }

private:
    TControlCanvas& m_canvas;
};
