#pragma once

#include <cstdint>

// The values that define the picture; everything else is derived from them.
namespace mandelbrot {

// A point is drawn only if it escapes after fewer iterations than this.
constexpr std::int32_t kIterationLimit = 50;
// |z|^2 is compared with this: an escape radius of 4.
constexpr std::int32_t kEscapeLimit = 16;
// One grid step is 1 / 200 = 0.005 in both directions, held as the extended
// value nearest to it.
constexpr std::int32_t kGridStepsPerUnit = 200;
// The shade of green of a point that escapes after k iterations is
// (kShadeStep * k) mod kShadeModulus.
constexpr std::uint32_t kShadeStep = 6;
constexpr std::uint32_t kShadeModulus = 255;

}
