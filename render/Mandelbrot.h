#pragma once

#include "TCanvas.h"

// Clears the canvas and draws the escape-time picture of the Mandelbrot set,
// one setPixel per escaping grid point, top row first, each row left to right.
void DrawMandelbrot(TCanvas& canvas);
