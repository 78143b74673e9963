#pragma once

namespace mandelbrot {

// Whether this processor has every instruction set the kernel's file is
// built for, and the operating system saves and restores the registers they
// use. False on any processor other than x86.
bool processorRunsAvx2Fma();
bool processorRunsAvx512();

}
