// Writes what the paint box must show after a press, as the bytes red, green,
// blue and alpha of each pixel, top row first: the renderer's picture for a
// surface of the client area's size (the canvas reports that), of which the
// part inside the paint box lands, over the white of the clear.
#include "DesignGeometry.h"
#include "Mandelbrot.h"
#include "TCanvas.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

class PaintBoxImage final : public TCanvas {
public:
    std::int32_t width() const override { return kDesignForm.width; }
    std::int32_t height() const override { return kDesignForm.height; }
    void clear() override { m_pixels.assign(m_pixels.size(), 0xffffffff); }
    void setPixel(std::int32_t x, std::int32_t y, TColor color) override
    {
        if (x < 0 || y < 0 || x >= kDesignPaintBox.width || y >= kDesignPaintBox.height)
            return;
        m_pixels[static_cast<std::size_t>(y) * kDesignPaintBox.width + static_cast<std::size_t>(x)]
            = 0xff000000 | (color & 0xffffff);
    }
    const std::vector<std::uint32_t>& pixels() const { return m_pixels; }

private:
    std::vector<std::uint32_t> m_pixels
        = std::vector<std::uint32_t>(static_cast<std::size_t>(kDesignPaintBox.width) * kDesignPaintBox.height, 0);
};

}

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: expected_paint_box FILE\n");
        return 2;
    }
    PaintBoxImage image;
    DrawMandelbrot(image);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    // The image's words are little-endian: red comes first.
    out.write(reinterpret_cast<const char*>(image.pixels().data()),
        static_cast<std::streamsize>(image.pixels().size() * sizeof(std::uint32_t)));
    return out.good() ? 0 : 1;
}
