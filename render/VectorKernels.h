#pragma once

#include "VectorKernel.h"

// The vector kernels, each in a file of its own built for its instructions.
// Only the renderer's kernel choice calls them, and only those in the build
// that the processor runs.
namespace mandelbrot::vector_kernel {

// The portable vector form: SSE2 on x86-64, NEON on 64-bit ARM.
void countBaseline(const Chunk& chunk);
// Needs a processor with AVX2 and FMA.
void countAvx2Fma(const Chunk& chunk);
// Needs a processor with AVX-512 Foundation and the instructions below it.
void countAvx512(const Chunk& chunk);

}
