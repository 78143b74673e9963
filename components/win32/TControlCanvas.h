#pragma once

#include "ControlCanvas.h"

#include <windows.h>

#include <cstdint>

class TPaintBox;

// A pixel as the canvas stores it: red, green and blue.
constexpr std::uint32_t PixelColor(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return (red << 16) | (green << 8) | blue;
}

// The same from a colour with red in bits 0-7, green in bits 8-15 and blue in
// bits 16-23, as a drawing hands it over once a pixel: a byte swap turns it
// into the image's order in fewer steps than taking it apart.
constexpr std::uint32_t PixelColorOf(std::uint32_t bgr) { return __builtin_bswap32(bgr) >> 8; }

// The paint box's canvas over a DIB section of the paint box's size, top row
// first, the window's background where nothing has been drawn; the form has
// the paint box paint it into its part of the client area.
class TControlCanvas final : public ControlCanvas {
public:
    explicit TControlCanvas(TPaintBox& control);
    ~TControlCanvas();
    TControlCanvas(const TControlCanvas&) = delete;
    TControlCanvas& operator=(const TControlCanvas&) = delete;

    // Paints the part of update (client coordinates) that the paint box covers.
    void Paint(HDC context, const RECT& update);
    // The window's client area has a new size: writes look it up again.
    void ClientAreaResized() { forgetRow(); }

protected:
    TRect clientSize() const override;
    TRect controlBounds() const override;
    Pixel blankPixel() const override;
    void resizeImage(int width, int height) override;
    Pixel* imageRow(int y) override;
    void invalidate(const TRect& rect) override;
    void flush(const TRect& rect) override;

private:
    HWND window() const;
    void releaseImage();

    TPaintBox& m_control;
    HDC m_imageContext { nullptr };
    HBITMAP m_image { nullptr };
    HGDIOBJ m_previousBitmap { nullptr };
    Pixel* m_pixels { nullptr };
    int m_imageWidth { 0 };
    int m_imageHeight { 0 };
};
