#include "NaiveLoops.h"

namespace {

// The loop as anyone would first write it, in Real throughout; the step is
// passed as a literal of that type.
template <typename Real>
void drawNaive(TCanvas& canvas, Real step)
{
    canvas.clear();
    int w = canvas.width();
    int h = canvas.height();
    for (int i = -h / 2; i <= h / 2; i++) {
        for (int j = -w / 2; j <= w / 2; j++) {
            Real cr = j * step, ci = i * step;
            Real zr = 0, zi = 0;
            int k = 0;
            while (zr * zr + zi * zi < Real(16) && k < 50) {
                Real t = zr * zr - zi * zi + cr;
                zi = zr * Real(2) * zi + ci;
                zr = t;
                k++;
            }
            if (k < 50)
                canvas.setPixel(w / 2 + j, h / 2 + i, (6 * k % 255) * 256);
        }
    }
}

}

void drawNaiveDouble(TCanvas& canvas) { drawNaive(canvas, 0.005); }

void drawNaiveLongDouble(TCanvas& canvas) { drawNaive(canvas, 0.005L); }
