#pragma once

#include "CanvasGrid.h"
#include "CertifiedOrbit.h"
#include "EscapeOrbit.h"
#include "FloatingPointSettings.h"
#include "SetInterior.h"
#include "TCanvas.h"

#include <cstdint>
#include <vector>

namespace mandelbrot {

// Draws the picture row by row in grid order. Each orbit runs in plain
// double under a proven error bound (CertifiedOrbit); the rare point the
// bound cannot decide is computed again in Arithmetic's exact extended
// arithmetic. Points deep inside the set's two largest components are known
// not to escape and cost no iterations. Canvas is TCanvas or a final class
// derived from it, whose calls then need no lookup.
template <ExactArithmetic Arithmetic, typename Canvas>
class EscapeTimeRenderer {
public:
    static void draw(Canvas& canvas)
    {
        if (const auto halves = clearForGrid(canvas))
            drawGrid(canvas, halves->width, halves->height);
    }

private:
    using Exact = EscapeOrbit<Arithmetic>;

    static void drawGrid(Canvas& canvas, std::int32_t halfWidth, std::int32_t halfHeight)
    {
        // The clear may have run foreign code.
        FloatingPointSettings::renew();
        // Every row has the same columns; converting a column offset exactly
        // takes longer than a short orbit, so it is done once per drawing.
        std::vector<double> columns(static_cast<std::size_t>(2 * std::int64_t { halfWidth } + 1));
        Exact::coordinates(columns.data(), columns.size(), -halfWidth);
        // A row's counts are all made before the row goes out, so that the
        // canvas's code runs between rows, where the settings are made again.
        std::vector<std::int32_t> counts(columns.size());
        for (std::int32_t i = -halfHeight; i <= halfHeight; ++i) {
            const double cIm = Exact::coordinate(i);
            for (std::size_t n = 0; n < columns.size(); ++n)
                counts[n] = set_interior::contains(columns[n], cIm) ? kIterationLimit : iterations(columns[n], cIm);
            const std::int32_t y = halfHeight + i;
            for (std::size_t n = 0; n < columns.size(); ++n) {
                if (counts[n] < kIterationLimit)
                    canvas.setPixel(static_cast<std::int32_t>(n), y, shadeForIterations(counts[n]));
            }
            FloatingPointSettings::renew();
        }
    }

    static std::int32_t iterations(double cRe, double cIm)
    {
        CertifiedOrbit orbit;
        orbit.start(cRe, cIm);
        for (;;) {
            while (orbit.clearlyGoesOn())
                orbit.step();
            switch (orbit.test()) {
            case CertifiedOrbit::Outcome::GoesOn:
                orbit.step();
                break;
            case CertifiedOrbit::Outcome::Settled:
                return orbit.iterations();
            case CertifiedOrbit::Outcome::Unsure:
                return Exact::iterations(cRe, cIm);
            }
        }
    }
};

}
