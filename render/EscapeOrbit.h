#pragma once

#include "TColor.h"

#include <cstdint>

constexpr std::int32_t kIterationLimit = 50;
constexpr std::uint32_t kShadeStep = 6;
constexpr std::uint32_t kShadeModulus = 255;

constexpr TColor shadeForIterations(std::int32_t iterations)
{
    return rgb(0, (kShadeStep * static_cast<std::uint32_t>(iterations)) % kShadeModulus, 0);
}

// The orbit of one grid point under z <- z^2 + c from z = 0. Arithmetic
// supplies the extended type the sums are formed in and the double-width
// type every value is rounded to when it is stored.
template <typename Arithmetic>
class EscapeOrbit {
public:
    using Extended = typename Arithmetic::Extended;
    using Stored = typename Arithmetic::Stored;

    // Column offset j and row offset i from the centre of the grid.
    void start(std::int32_t j, std::int32_t i)
    {
        m_cRe = Arithmetic::store(Arithmetic::fromInt(j) * Arithmetic::kScale);
        m_cIm = Arithmetic::store(Arithmetic::fromInt(i) * Arithmetic::kScale);
        m_zRe = Stored {};
        m_zIm = Stored {};
        m_iterations = 0;
    }

    // One escape test and, if the point is still bounded and under the
    // limit, one iteration. Returns false once the orbit is settled.
    bool advance()
    {
        const Extended zRe = Arithmetic::widen(m_zRe);
        const Extended zIm = Arithmetic::widen(m_zIm);
        const Extended zReSquared = zRe * zRe;
        const Extended zImSquared = zIm * zIm;
        if (!(zReSquared + zImSquared < Arithmetic::kEscapeLimit) || m_iterations >= kIterationLimit)
            return false;
        // Both new parts come from the previous z.
        const Stored nextRe = Arithmetic::store((zReSquared - zImSquared) + Arithmetic::widen(m_cRe));
        m_zIm = Arithmetic::store(Arithmetic::doubled(zRe) * zIm + Arithmetic::widen(m_cIm));
        m_zRe = nextRe;
        ++m_iterations;
        return true;
    }

    std::int32_t iterations() const { return m_iterations; }
    bool escaped() const { return m_iterations < kIterationLimit; }

private:
    Stored m_cRe {};
    Stored m_cIm {};
    Stored m_zRe {};
    Stored m_zIm {};
    std::int32_t m_iterations { 0 };
};
