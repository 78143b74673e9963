#pragma once

#include "HardwareArithmetic.h"
#include "TCanvas.h"

namespace mandelbrot {

// The ways this build can draw the picture, all exact. DrawMandelbrot uses
// the first the processor runs; tests and benchmarks force each in turn.
enum class Kernel {
    Avx2Fma,  // vectors of four on AVX2 with fused multiply-adds
    Baseline, // the portable vector form: SSE2 on x86-64, NEON on 64-bit ARM
    Scalar,   // one point at a time, for any compiler
};
inline constexpr Kernel kKernels[] = { Kernel::Avx2Fma, Kernel::Baseline, Kernel::Scalar };

const char* kernelName(Kernel kernel);
// Whether this build has the kernel and this processor can run it.
bool canRun(Kernel kernel);
// Only for a kernel that canRun.
void drawWith(Kernel kernel, TCanvas& canvas);

// The scalar kernel with the exact points computed on integers, as on a
// processor without the x87 extended format.
void DrawMandelbrotPortable(TCanvas& canvas);

}
