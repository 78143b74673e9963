#pragma once

#include "PictureDefinition.h"
#include "SoftExtended.h"

#include <cstdint>

namespace mandelbrot {

// The exact arithmetic on integers, for compilers and processors whose long
// double is not the x87 extended format. Stored values are SoftExtended
// numbers already rounded to double precision.
struct PortableArithmetic {
    using Extended = SoftExtended;
    using Stored = SoftExtended;

    // The extended value nearest to one grid step; for 0.005 about 1.02e-22
    // below it.
    static constexpr Extended kScale = SoftExtended::reciprocal(kGridStepsPerUnit);
    static constexpr Extended kEscapeLimit = SoftExtended::fromInt(mandelbrot::kEscapeLimit);

    static Extended fromInt(std::int32_t value) { return SoftExtended::fromInt(value); }
    static Stored fromDouble(double value) { return SoftExtended::fromDouble(value); }
    static double toDouble(Stored value) { return value.toDouble(); }
    static Extended widen(Stored value) { return value; }
    static Stored store(Extended value) { return value.roundedToDouble(); }
    static Extended doubled(Extended value) { return value.twice(); }
};

}
