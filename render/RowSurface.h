#pragma once

#include "TColor.h"

#include <concepts>
#include <cstdint>

namespace mandelbrot {

// A row of a surface's own pixels: a write of pixel x lands, as set-pixel's
// would, just where left <= x < right, at pixels[x]. A row with nothing
// visible has left == right.
struct PixelRow {
    std::uint32_t* pixels { nullptr };
    std::int32_t left { 0 };
    std::int32_t right { 0 };
};

// A surface whose rows the renderer writes itself. pixelRow(y) does
// whatever a first set-pixel in row y does besides the write and gives the
// row, to be written before the surface is used again; pixelOf() gives a
// colour's pixel. Nothing else tells such a surface from any other.
// clang-format 14 cannot lay out requires-expressions.
// clang-format off
template <typename Canvas>
concept RowSurface = requires(Canvas& canvas, std::int32_t y, TColor color) {
    { canvas.pixelRow(y) } -> std::same_as<PixelRow>;
    { Canvas::pixelOf(color) } -> std::same_as<std::uint32_t>;
};
// clang-format on

}
