#pragma once

#include "HardwareArithmetic.h"
#include "TCanvas.h"

// The two exact ways this build can draw the picture. DrawMandelbrot uses the
// hardware one where the processor has it; tests and benchmarks reach both.
void DrawMandelbrotPortable(TCanvas& canvas);

#if MANDELBROT_HAS_HARDWARE_EXTENDED
void DrawMandelbrotHardware(TCanvas& canvas);
#endif
