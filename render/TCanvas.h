#pragma once

#include "TColor.h"

#include <cstdint>

// The surface the renderer draws on. (0, 0) is the top-left pixel, x grows to
// the right and y downwards; a pixel set outside the visible area is dropped.
class TCanvas {
public:
    virtual ~TCanvas() = default;

    virtual std::int32_t width() const = 0;
    virtual std::int32_t height() const = 0;
    // Fills (0, 0)-(width, height) with the surface's brush colour.
    virtual void clear() = 0;
    virtual void setPixel(std::int32_t x, std::int32_t y, TColor color) = 0;
};
