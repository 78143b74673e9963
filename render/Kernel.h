#pragma once

#include "VectorKernel.h"

namespace mandelbrot {

// The ways this build can draw the picture, all exact. DrawMandelbrot uses
// the first the processor runs; tests and benchmarks force each in turn.
enum class Kernel {
    Avx512,   // vectors of eight on AVX-512 Foundation, with mask registers
    Avx2Fma,  // vectors of four on AVX2 with fused multiply-adds
    Baseline, // the portable vector form: SSE2 on x86-64, NEON on 64-bit ARM
    Scalar,   // one point at a time, for any compiler
};
inline constexpr Kernel kKernels[] = { Kernel::Avx512, Kernel::Avx2Fma, Kernel::Baseline, Kernel::Scalar };

const char* kernelName(Kernel kernel);
// Whether this build has the kernel and this processor can run it.
bool canRun(Kernel kernel);
// The first kernel that canRun.
Kernel bestKernel();

using CountFunction = void (*)(const vector_kernel::Chunk&);
// The vector kernel's counting function, or nullptr for the scalar kernel.
// Throws std::invalid_argument for a kernel that cannot run.
CountFunction countFunction(Kernel kernel);

}
