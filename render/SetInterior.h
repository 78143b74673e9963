#pragma once

#include "PictureDefinition.h"

// Points well inside the main cardioid or the period-2 disc belong to the
// set: their orbits are drawn to an attracting fixed point or 2-cycle and
// stay far from the escape radius. Together they hold nine tenths of the
// set, whose points each cost the whole iteration limit. The margin keeps
// points within a hair of either boundary out.
//
// What certifies it: a check, not a proof. That every point this test lets
// through keeps both its double orbit and its exact one below the escape
// radius for the whole iteration limit, however they round, is not proved.
// It is checked at every point where a drawing uses it: all such points lie
// within |c| < 2, so on any surface they are grid points with |j|, |i| < 400,
// and the exhaustive comparison of every renderer with the MPFR model covers
// each of them (all 1603 x 1603 points with |j|, |i| <= 801). The check holds
// for this grid and this iteration limit only; the asserts below tie the
// shortcut to them, so that a change of either is made knowing the check
// must pass again.
namespace mandelbrot::set_interior {

static_assert(kGridStepsPerUnit == 200, "the shortcut is checked on the grid of 200 steps per unit");
static_assert(kIterationLimit == 50, "the shortcut is checked for orbits of up to 50 iterations");
static_assert(kEscapeLimit == 16, "the shortcut is checked against an escape radius of 4");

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
