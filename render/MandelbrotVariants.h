#pragma once

#include "Drawing.h"
#include "Kernel.h"
#include "TCanvas.h"

namespace mandelbrot {

// Draws with the kernel; throws std::invalid_argument, before the canvas is
// touched, for one that this build lacks or this processor cannot run.
void drawWith(Kernel kernel, TCanvas& canvas);

template <FinalCanvas Canvas>
void drawWith(Kernel kernel, Canvas& canvas)
{
    draw(kernel, canvas);
}

// The scalar kernel with the exact points computed on integers, as on a
// processor without the x87 extended format.
void DrawMandelbrotPortable(TCanvas& canvas);

}
