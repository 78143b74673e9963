#pragma once

#include "CanvasGrid.h"
#include "CertifiedOrbit.h"
#include "CountEmission.h"
#include "EscapeOrbit.h"
#include "FloatingPointSettings.h"
#include "GridMirror.h"
#include "SetInterior.h"
#include "TCanvas.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mandelbrot {

// Draws the picture row by row in grid order. Each orbit runs in plain
// double under a proven error bound (CertifiedOrbit); the rare point the
// bound cannot decide is computed again in Arithmetic's exact extended
// arithmetic. Points deep inside the set's two largest components are known
// not to escape and cost no iterations. The rows below the middle go out
// from the counts of the rows they mirror (GridMirror.h). Canvas is TCanvas
// or a final class derived from it, whose calls then need no lookup.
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
        const std::size_t countedRows = grid_mirror::countedRows(halfHeight);
        std::vector<std::uint8_t> counts(countedRows * columns.size());
        CountEmission<Canvas> emission(canvas);
        // A row's counts are all made before the row goes out, so that the
        // canvas's code runs between rows, where the settings are made again.
        for (std::size_t row = 0; row < countedRows; ++row) {
            std::uint8_t* rowCounts = counts.data() + row * columns.size();
            countRow(columns, Exact::coordinate(static_cast<std::int32_t>(row) - halfHeight), rowCounts);
            emission.row(static_cast<std::int32_t>(row), rowCounts, columns.size());
            FloatingPointSettings::renew();
        }
        for (auto y = static_cast<std::int64_t>(countedRows); y <= 2 * std::int64_t { halfHeight }; ++y) {
            const std::size_t source = grid_mirror::sourceRow(halfHeight, y);
            emission.row(static_cast<std::int32_t>(y), counts.data() + source * columns.size(), columns.size());
            // Nothing is computed here; the settings are made again all the
            // same, so that every flush of the canvas finds the drawing's own.
            FloatingPointSettings::renew();
        }
    }

    static void countRow(const std::vector<double>& columns, double cIm, std::uint8_t* counts)
    {
        for (std::size_t n = 0; n < columns.size(); ++n) {
            const double cRe = columns[n];
            counts[n]
                = static_cast<std::uint8_t>(set_interior::contains(cRe, cIm) ? kIterationLimit : iterations(cRe, cIm));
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
