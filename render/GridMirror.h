#pragma once

#include <cstddef>
#include <cstdint>

// The picture is its own mirror image in the real axis, exactly: rows i and
// -i of the grid get the same counts, bit for bit. So a drawing counts only
// the rows from the top down to the middle (i <= 0), keeps their counts for
// its own length, and emits each row below the middle from the counts of the
// row it mirrors. Every row still goes out in grid order.
//
// Why it holds:
//  - c.im = i x Scale is formed by converting i exactly, multiplying it by
//    the extended Scale and rounding the product once to the extended
//    format and once to double, each to nearest with ties to even. Those
//    roundings treat a value and its negation alike, so row -i has c.im
//    exactly -(c.im of row i), and the same c.re in every column;
//  - let w_k be the exact orbit of c and w'_k that of its conjugate. If
//    Re w'_k = Re w_k and Im w'_k = -Im w_k (or both are zero), the escape
//    test sees the same squares, sum and comparison; the new real part
//    is formed from the same squares and the same c.re; the new imaginary
//    part is ((zr x 2) x (-zi)) + (-c.im), each step the negation of the
//    one for c, rounded to nearest alike. A sum that is exactly zero is +0
//    on both sides, which only makes a zero its own negation. Both start at
//    z = 0, so by induction both orbits take the same number of iterations;
//  - the renderer's counts are those of the exact orbit at every point (its
//    kernels' bounds, the exact fallback and the exhaustive check against
//    the model), so they are the same for a row and its mirror too. The
//    kernels even decide each point and its mirror the same way: their
//    arithmetic, bounds and interior test use c.im and z.im only through
//    squares, magnitudes, comparisons with bounds symmetric about zero and
//    the step above, all rounded to nearest, and the portable arithmetic
//    rounds magnitudes apart from their signs.
namespace mandelbrot::grid_mirror {

// The rows a drawing counts: the top half and the middle row.
constexpr std::size_t countedRows(std::int32_t halfHeight) { return static_cast<std::size_t>(halfHeight) + 1; }

// The counted row, numbered from the top, whose counts row y has.
constexpr std::size_t sourceRow(std::int32_t halfHeight, std::int64_t y)
{
    return static_cast<std::size_t>(y <= halfHeight ? y : 2 * std::int64_t { halfHeight } - y);
}

}
