#pragma once

#include "ControlCanvas.h"

#include <cstdint>
#include <vector>

class TPaintBox;

// A pixel as the canvas stores it: the bytes red, green, blue and alpha, in
// that order in memory, as a page's image data has them.
constexpr std::uint32_t PixelColor(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return red | (green << 8) | (blue << 16) | 0xff000000;
}

// The same from a colour with red in bits 0-7, green in bits 8-15 and blue in
// bits 16-23, as a drawing hands it over once a pixel: already the image's
// order, but opaque.
constexpr std::uint32_t PixelColorOf(std::uint32_t bgr) { return bgr | 0xff000000; }

// The paint box's canvas over an image of the paint box's size in the
// worker's memory, top row first, transparent where nothing has been drawn so
// that the form's background shows there. A part of it reaches the screen as
// a message to the page, which puts it on the paint box's <canvas>.
class TControlCanvas final : public ControlCanvas {
public:
    explicit TControlCanvas(TPaintBox& control);
    ~TControlCanvas();
    TControlCanvas(const TControlCanvas&) = delete;
    TControlCanvas& operator=(const TControlCanvas&) = delete;

    // Posts what has been drawn since the last flush; the worker calls it
    // once it is back in its event loop.
    void PaintScheduled();

protected:
    TRect clientSize() const override;
    TRect controlBounds() const override;
    Pixel blankPixel() const override { return 0; }
    void resizeImage(int width, int height) override;
    Pixel* imageRow(int y) override;
    void invalidate(const TRect& rect) override;
    void flush(const TRect& rect) override;

private:
    TPaintBox& m_control;
    std::vector<Pixel> m_pixels;
    int m_imageWidth { 0 };
    int m_imageHeight { 0 };
    TRect m_scheduled;
};
