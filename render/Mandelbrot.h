#pragma once

#include "Drawing.h"
#include "TCanvas.h"

// Clears the canvas and draws the escape-time picture of the Mandelbrot set,
// one setPixel per escaping grid point, top row first, each row left to right.
void DrawMandelbrot(TCanvas& canvas);

// The same drawing on a surface whose class is final, with its set-pixel
// calls bound at compile time.
template <mandelbrot::FinalCanvas Canvas>
void DrawMandelbrot(Canvas& canvas)
{
    mandelbrot::draw(mandelbrot::bestKernel(), canvas);
}
