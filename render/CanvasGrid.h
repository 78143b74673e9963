#pragma once

#include "TCanvas.h"

#include <cstdint>
#include <optional>

namespace mandelbrot {

// The grid's offsets run from -half to half each way about the centre.
struct GridHalves {
    std::int32_t width;
    std::int32_t height;
};

// Clears the canvas, then asks its width and its height, in the order every
// drawing does. A negative size leaves no grid point.
template <typename Canvas>
std::optional<GridHalves> clearForGrid(Canvas& canvas)
{
    canvas.clear();
    const std::int32_t width = canvas.width();
    const std::int32_t height = canvas.height();
    const GridHalves halves { width / 2, height / 2 };
    if (halves.width < 0 || halves.height < 0)
        return std::nullopt;
    return halves;
}

}
