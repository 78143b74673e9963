#pragma once

#include "EscapeOrbit.h"
#include "PictureDefinition.h"

#include <cmath>
#include <cstdint>

// The orbit of a grid point computed in plain double, with a proven bound on
// its distance from the exact orbit (the one whose sums round to a 64-bit
// significand and whose stores round to double). While every escape test is
// decided the same way on both sides of that bound, both orbits take the same
// number of iterations; a test that falls within the bound leaves the orbit
// unsure, and the caller computes that point exactly.
//
// Why the bound holds, with v the double orbit, w the exact one and
// D >= max(|Re(v - w)|, |Im(v - w)|):
//  - the first iteration gives c on both sides, so D starts at 0 there;
//  - |v^2 - w^2| in each part is at most 2D(|Re v| + |Im v| + D), from
//    (v - w)(v + w) and 2(Re v Im v - Re w Im w);
//  - one step rounds at most five times on each side. A step is taken only
//    once the test has certified both sides' sums below 16, so every part of
//    v and w is below 4.0001, and those roundings together stay below
//    80.04 u (real part) and 48.02 u (imaginary part), u = 2^-53, hence
//    below 2^-46 (1 + |Re c| + |Im c|) per part (proof/step-certified.g);
//  - the exact side's test rounds its sum to 64 bits before comparing with
//    16, within 2^-62.9 of the sum (proof/sum-extended.g); the double
//    side's within 2^-51.9 (proof/sums-double.g);
//  - each bound is rounded up by a factor that covers the few roundings of
//    its own arithmetic (proof/certified-bounds.g), and by an absolute term
//    far above any underflow.
// A point and its mirror in the real axis take the same steps with Im z and
// Im c negated, and so the same decisions (GridMirror.h).
namespace mandelbrot {

namespace certified {

// The bounds above, and the constants below, take the escape limit to be 16.
static_assert(kEscapeLimit == 16, "the rounding bounds in proof/ take every part below 4.0001");

constexpr double kStepErrorPerUnit = 0x1p-46;
constexpr double kRelativeError = 0x1p-50;
constexpr double kAbsoluteError = 0x1p-40;
constexpr double kRoundUp = 1.0 + 0x1p-46;

// While sum + kDistanceWeight * D < 15, both the sum is below 15 and D below
// 2^-7, so |Re v| + |Im v| < 5.48 and the margin stays under 0.1: the test
// passes with room to spare.
constexpr double kClearlyInside = 15.0;
constexpr double kDistanceWeight = 15.0 * 128.0;

inline double stepError(double cRe, double cIm)
{
    return kStepErrorPerUnit * (1.0 + std::fabs(cRe) + std::fabs(cIm)) * kRoundUp;
}

// Bounds |(Re v)^2 + (Im v)^2 - (Re w)^2 - (Im w)^2| and the parts of
// v^2 - w^2. Its 8D in place of D also makes it exceed 16 once D >= 1.
inline double spread(double zRe, double zIm, double distance)
{
    return (distance + distance) * (std::fabs(zRe) + std::fabs(zIm) + 8.0 * distance);
}

inline double margin(double sum, double spreadValue)
{
    return (kRelativeError * sum + spreadValue + kAbsoluteError) * kRoundUp;
}

// The distance after one step: (spread + step error) rounded up, arranged so
// that the chain from one distance to the next is one multiply and two adds,
// no longer than the orbit's own chain. The step error comes rounded up.
inline double nextDistance(double zRe, double zIm, double distance, double stepErrorValue)
{
    constexpr double kTwiceRoundUp = 2.0 * kRoundUp;
    constexpr double kSixteenRoundUp = 16.0 * kRoundUp;
    const double linear = distance * ((std::fabs(zRe) + std::fabs(zIm)) * kTwiceRoundUp);
    const double square = (distance * distance) * kSixteenRoundUp;
    return (linear + square) + stepErrorValue;
}

}

// One orbit, advanced step by step.
class CertifiedOrbit {
public:
    // Settled: the count is final, an escape or the iteration limit.
    enum class Outcome {
        GoesOn,
        Settled,
        Unsure,
    };

    // The orbit just after its first iteration, z = c, which is exact.
    void start(double cRe, double cIm)
    {
        m_cRe = cRe;
        m_cIm = cIm;
        m_zRe = cRe;
        m_zIm = cIm;
        m_distance = 0.0;
        m_stepError = certified::stepError(cRe, cIm);
        m_iterations = 1;
    }

    // True while the next test certainly passes and the limit is not reached:
    // with the sum below 15 and the distance below 2^-7, the margin is under 1.
    bool clearlyGoesOn() const
    {
        const double sum = m_zRe * m_zRe + m_zIm * m_zIm;
        return (sum + certified::kDistanceWeight * m_distance < certified::kClearlyInside)
            & (m_iterations < kIterationLimit);
    }

    // One iteration; call only once the test has passed.
    void step()
    {
        const double zRe = m_zRe;
        const double zIm = m_zIm;
        m_zRe = (zRe * zRe - zIm * zIm) + m_cRe;
        m_zIm = zRe * 2.0 * zIm + m_cIm;
        m_distance = certified::nextDistance(zRe, zIm, m_distance, m_stepError);
        ++m_iterations;
    }

    // The full test, for when clearlyGoesOn() is false.
    Outcome test() const
    {
        if (m_iterations >= kIterationLimit)
            return Outcome::Settled;
        const double sum = m_zRe * m_zRe + m_zIm * m_zIm;
        const double marginValue = certified::margin(sum, certified::spread(m_zRe, m_zIm, m_distance));
        if (sum + marginValue < mandelbrot::kEscapeLimit)
            return Outcome::GoesOn;
        if (sum - marginValue >= mandelbrot::kEscapeLimit)
            return Outcome::Settled;
        return Outcome::Unsure; // also where the bound is not a number
    }

    std::int32_t iterations() const { return m_iterations; }

private:
    double m_cRe { 0.0 };
    double m_cIm { 0.0 };
    double m_zRe { 0.0 };
    double m_zIm { 0.0 };
    double m_distance { 0.0 };
    double m_stepError { 0.0 };
    std::int32_t m_iterations { 0 };
};

}
