#pragma once

#include "PictureDefinition.h"

#include <cfloat>
#include <cstdint>

// Where long double is the x87 extended format, the processor does the exact
// arithmetic itself: products and sums round to a 64-bit significand, and
// converting to double is the store's rounding.
#if (defined(__x86_64__) || defined(_M_X64)) && LDBL_MANT_DIG == 64
#    define MANDELBROT_HAS_HARDWARE_EXTENDED 1
#else
#    define MANDELBROT_HAS_HARDWARE_EXTENDED 0
#endif

#if MANDELBROT_HAS_HARDWARE_EXTENDED

namespace mandelbrot {

struct HardwareArithmetic {
    using Extended = long double;
    using Stored = double;

    // Rounded to nearest, as the division is done at extended precision.
    static constexpr Extended kScale = 1.0L / kGridStepsPerUnit;
    static constexpr Extended kEscapeLimit = mandelbrot::kEscapeLimit;
    static constexpr Stored kDoubling = 2.0;

    static Extended fromInt(std::int32_t value) { return static_cast<Extended>(value); }
    static Stored fromDouble(double value) { return value; }
    static double toDouble(Stored value) { return value; }
    static Extended widen(Stored value) { return value; }
    static Stored store(Extended value) { return static_cast<Stored>(value); }
    static Extended doubled(Extended value) { return value * kDoubling; }
};

}

#endif
