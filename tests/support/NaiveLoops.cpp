#include "NaiveLoops.h"

void drawNaiveDouble(TCanvas& canvas)
{
    canvas.clear();
    int w = canvas.width();
    int h = canvas.height();
    for (int i = -h / 2; i <= h / 2; i++) {
        for (int j = -w / 2; j <= w / 2; j++) {
            double cr = j * 0.005, ci = i * 0.005;
            double zr = 0, zi = 0;
            int k = 0;
            while (zr * zr + zi * zi < 16.0 && k < 50) {
                double t = zr * zr - zi * zi + cr;
                zi = zr * 2.0 * zi + ci;
                zr = t;
                k++;
            }
            if (k < 50)
                canvas.setPixel(w / 2 + j, h / 2 + i, (6 * k % 255) * 256);
        }
    }
}

void drawNaiveLongDouble(TCanvas& canvas)
{
    canvas.clear();
    int w = canvas.width();
    int h = canvas.height();
    for (int i = -h / 2; i <= h / 2; i++) {
        for (int j = -w / 2; j <= w / 2; j++) {
            long double cr = j * 0.005L, ci = i * 0.005L;
            long double zr = 0, zi = 0;
            int k = 0;
            while (zr * zr + zi * zi < 16.0L && k < 50) {
                long double t = zr * zr - zi * zi + cr;
                zi = zr * 2.0L * zi + ci;
                zr = t;
                k++;
            }
            if (k < 50)
                canvas.setPixel(w / 2 + j, h / 2 + i, (6 * k % 255) * 256);
        }
    }
}
