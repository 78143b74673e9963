#pragma once

#include <cstddef>
#include <cstdint>

// What the vector kernels and the renderer that drives them share: plain
// data only, so that a kernel built for other instructions than the rest of
// the program brings no code of its own into it.
namespace mandelbrot::vector_kernel {

constexpr std::size_t kLanes = 4;
// The count of a point whose fate the kernel could not decide; the renderer
// computes it exactly.
constexpr std::uint8_t kUnsure = 255;
// The real part of the columns that pad a row to whole groups of lanes: far
// enough out to escape at the first test.
constexpr double kPadding = 1000.0;

// A point still going after the first few iterations, with all it needs to
// go on.
struct Survivor {
    double zRe;
    double zIm;
    double distance;
    double cRe;
    double cIm;
    double stepError;
    double iterations;
    std::size_t index;
};

// A few rows of the grid. The kernel writes each point's count, in grid
// order, to counts[row * paddedColumns + column].
struct Chunk {
    const double* columns;     // the real parts, paddedColumns of them
    std::size_t paddedColumns; // a multiple of kLanes
    const double* rows;        // the imaginary parts
    std::size_t rowCount;
    std::uint8_t* counts;
    Survivor* survivors; // room for one per point
};

// The portable vector form: SSE2 on x86-64, NEON on 64-bit ARM.
void countBaseline(const Chunk& chunk);

#if MANDELBROT_HAS_AVX2_KERNEL
// Needs a processor with AVX2 and FMA.
void countAvx2Fma(const Chunk& chunk);
#endif

}
