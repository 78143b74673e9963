#pragma once

// Points well inside the main cardioid or the period-2 disc belong to the
// set: their orbits are drawn to an attracting fixed point or 2-cycle and
// stay far from the escape radius, however the arithmetic rounds. Together
// they hold nine tenths of the set, whose points each cost the whole
// iteration limit. The margin keeps points within a hair of either boundary
// out, and the exhaustive check against the exact model covers every grid
// point this test lets through, since all of them lie within |c| < 2.
namespace mandelbrot::set_interior {

constexpr double kMargin = 1e-9;
constexpr double kCardioidCusp = 0.25;
constexpr double kDiscCentre = -1.0;
constexpr double kDiscRadiusSquared = 1.0 / 16.0;

inline bool contains(double cRe, double cIm)
{
    const double imSquared = cIm * cIm;
    const double fromCusp = cRe - kCardioidCusp;
    const double q = fromCusp * fromCusp + imSquared;
    const bool inCardioid = q * (q + fromCusp) < 0.25 * imSquared - kMargin;
    const double fromCentre = cRe - kDiscCentre;
    const bool inDisc = fromCentre * fromCentre + imSquared < kDiscRadiusSquared - kMargin;
    return inCardioid | inDisc;
}

}
