#pragma once

#include "SoftExtended.h"

#include <cstdint>

// The exact arithmetic on integers, for compilers and processors whose long
// double is not the x87 extended format. Stored values are SoftExtended
// numbers already rounded to double precision.
struct PortableArithmetic {
    using Extended = SoftExtended;
    using Stored = SoftExtended;

    // The extended value nearest to 0.005, about 1.02e-22 below it.
    static constexpr Extended kScale = SoftExtended::fromParts(false, 0xa3d70a3d70a3d70a, -8);
    static constexpr Extended kEscapeLimit = SoftExtended::fromInt(16);

    static Extended fromInt(std::int32_t value) { return SoftExtended::fromInt(value); }
    static Stored fromDouble(double value) { return SoftExtended::fromDouble(value); }
    static double toDouble(Stored value) { return value.toDouble(); }
    static Extended widen(Stored value) { return value; }
    static Stored store(Extended value) { return value.roundedToDouble(); }
    static Extended doubled(Extended value) { return value.twice(); }
};
