#pragma once

#include "PictureDefinition.h"

#include <cstddef>
#include <cstdint>
#include <limits>

// What the vector kernels and the renderer that drives them share: plain
// data only, so that a kernel built for other instructions than the rest of
// the program brings no code of its own into it.
namespace mandelbrot::vector_kernel {

// Every kernel's vectors divide this many lanes; rows are padded to it.
constexpr std::size_t kWidestLanes = 8;
// The count of a point whose fate the kernel could not decide; the renderer
// computes it exactly.
constexpr std::uint8_t kUnsure = 255;
static_assert(kIterationLimit > 0 && kIterationLimit <= std::numeric_limits<std::uint8_t>::max(),
    "every count up to the iteration limit must fit the per-point count");
static_assert(kIterationLimit < kUnsure, "the count that marks an undecided point must not be a real count");
// The real part of the columns that pad a row to whole groups of lanes: far
// enough out to escape at the first test.
constexpr double kPadding = 1000.0;

// A point still going after the first few iterations, with all it needs to
// go on: the fields of the survivors' table, each a column of doubles.
enum SurvivorField : std::size_t {
    kZRe,
    kZIm,
    kDistance,
    kCRe,
    kCIm,
    kStepError,
    kIterations,
    kIndex, // where its count goes, exact as a double
    kSurvivorFields,
};

// A few rows of the grid. The kernel writes each point's count, in grid
// order, to counts[row * paddedColumns + column].
struct Chunk {
    const double* columns;     // the real parts, paddedColumns of them
    std::size_t paddedColumns; // a multiple of kWidestLanes
    const double* rows;        // the imaginary parts
    std::size_t rowCount;
    std::uint8_t* counts;
    // Field f of survivor n is survivors[f * survivorStride + n]. A stride
    // of at least one per point and kWidestLanes more, since whole vectors
    // are stored and loaded at the end of a column.
    double* survivors;
    std::size_t survivorStride;
};

constexpr std::size_t survivorStrideFor(std::size_t points) { return points + kWidestLanes; }

}
