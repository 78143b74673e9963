#pragma once

#include "TCanvas.h"

// The picture's loops written plainly, as a reference for the renderer's
// speed. Neither is exact: double rounds differently, and long double keeps
// more precision between steps than the picture's stores do.
void drawNaiveDouble(TCanvas& canvas);
void drawNaiveLongDouble(TCanvas& canvas);
