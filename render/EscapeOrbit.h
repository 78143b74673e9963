#pragma once

#include "ExactArithmetic.h"
#include "PictureDefinition.h"
#include "TColor.h"

#include <cstddef>
#include <cstdint>

namespace mandelbrot {

constexpr TColor shadeForIterations(std::int32_t iterations)
{
    return rgb(0, (kShadeStep * static_cast<std::uint32_t>(iterations)) % kShadeModulus, 0);
}

// The exact orbit of one grid point under z <- z^2 + c from z = 0: products
// and sums are formed in Arithmetic's extended type, with a 64-bit
// significand, and every stored value is rounded to double.
template <ExactArithmetic Arithmetic>
struct EscapeOrbit {
    using Extended = typename Arithmetic::Extended;
    using Stored = typename Arithmetic::Stored;

    // The grid coordinate of a row or column offset: the offset times the
    // extended value nearest to one grid step, stored as a double.
    static double coordinate(std::int32_t offset)
    {
        return Arithmetic::toDouble(Arithmetic::store(Arithmetic::fromInt(offset) * Arithmetic::kScale));
    }

    // The coordinates of count consecutive offsets from firstOffset on.
    static void coordinates(double* out, std::size_t count, std::int32_t firstOffset)
    {
        for (std::size_t n = 0; n < count; ++n)
            out[n] = coordinate(static_cast<std::int32_t>(firstOffset + static_cast<std::int64_t>(n)));
    }

    // The number of iterations before the point escapes, or kIterationLimit.
    static std::int32_t iterations(double cRe, double cIm)
    {
        const Extended re = Arithmetic::widen(Arithmetic::fromDouble(cRe));
        const Extended im = Arithmetic::widen(Arithmetic::fromDouble(cIm));
        Stored zRe {};
        Stored zIm {};
        std::int32_t k = 0;
        for (;;) {
            const Extended x = Arithmetic::widen(zRe);
            const Extended y = Arithmetic::widen(zIm);
            const Extended xSquared = x * x;
            const Extended ySquared = y * y;
            if (!(xSquared + ySquared < Arithmetic::kEscapeLimit && k < kIterationLimit))
                return k;
            // Both new parts come from the previous z.
            const Stored nextRe = Arithmetic::store((xSquared - ySquared) + re);
            zIm = Arithmetic::store(Arithmetic::doubled(x) * y + im);
            zRe = nextRe;
            ++k;
        }
    }
};

}
