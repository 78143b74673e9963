#pragma once

#include "CanvasGrid.h"
#include "CountEmission.h"
#include "EscapeOrbit.h"
#include "FloatingPointSettings.h"
#include "GridMirror.h"
#include "PictureDefinition.h"
#include "TCanvas.h"
#include "VectorKernel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace mandelbrot {

// Draws the picture a few rows at a time: a vector kernel counts the
// iterations of every point of the rows down to the middle, then the counts
// go to the canvas in grid order; the rows below the middle go out from the
// counts of the rows they mirror (GridMirror.h). The few points the kernel
// cannot decide are computed in Arithmetic's exact extended arithmetic on
// the way out. Canvas is TCanvas or a final class derived from it, whose
// set-pixel then inlines into the loop that emits.
template <ExactArithmetic Arithmetic, typename Canvas>
class VectorRenderer {
public:
    using Kernel = void (*)(const vector_kernel::Chunk&);

    static void draw(Canvas& canvas, Kernel kernel)
    {
        if (const auto halves = clearForGrid(canvas))
            drawGrid(canvas, kernel, halves->width, halves->height);
    }

private:
    using Exact = EscapeOrbit<Arithmetic>;

    // Enough points per chunk for the survivors' lanes to stay busy, few
    // enough for the counts to stay in the first-level cache.
    static constexpr std::size_t kPointsPerChunk = 8192;

    static void drawGrid(Canvas& canvas, Kernel kernel, std::int32_t halfWidth, std::int32_t halfHeight)
    {
        constexpr std::size_t kLanes = vector_kernel::kWidestLanes;
        const auto columnCount = static_cast<std::size_t>(2 * std::int64_t { halfWidth } + 1);
        const std::size_t countedRows = grid_mirror::countedRows(halfHeight);
        const std::size_t paddedColumns = (columnCount + kLanes - 1) / kLanes * kLanes;
        const std::size_t rowsPerChunk = std::clamp<std::size_t>(kPointsPerChunk / paddedColumns, 1, countedRows);
        // The clear may have run foreign code.
        FloatingPointSettings::renew();

        // Converting an offset exactly takes longer than a short orbit, so
        // each column's is done once per drawing.
        std::vector<double> columns(paddedColumns, vector_kernel::kPadding);
        Exact::coordinates(columns.data(), columnCount, -halfWidth);
        std::vector<double> rows(rowsPerChunk);
        const std::size_t survivorStride = vector_kernel::survivorStrideFor(rowsPerChunk * paddedColumns);
        const std::size_t survivorValues = vector_kernel::kSurvivorFields * survivorStride;
        // The survivors' table, then the counts of every counted row for the
        // rows that mirror them: the drawing's working memory in one piece,
        // left as it comes, since the kernel writes every count and reads
        // only the survivors it has written. In one piece the allocator
        // keeps it whole for the next drawing instead of giving it back to
        // the system and faulting it in again a page at a time.
        // (What std::make_unique_for_overwrite does, which not every
        // standard library of C++20 has yet.)
        const std::unique_ptr<double[]> memory(
            new double[survivorValues + (countedRows * paddedColumns + sizeof(double) - 1) / sizeof(double)]);
        double* survivors = memory.get();
        auto* counts = reinterpret_cast<std::uint8_t*>(memory.get() + survivorValues);
        CountEmission<Canvas> emission(canvas);

        for (std::size_t firstRow = 0; firstRow < countedRows; firstRow += rowsPerChunk) {
            const std::size_t chunkRows = std::min(rowsPerChunk, countedRows - firstRow);
            std::uint8_t* chunkCounts = counts + firstRow * paddedColumns;
            Exact::coordinates(
                rows.data(), chunkRows, static_cast<std::int32_t>(static_cast<std::int64_t>(firstRow) - halfHeight));
            kernel({ columns.data(), paddedColumns, rows.data(), chunkRows, chunkCounts, survivors, survivorStride });
            for (std::size_t r = 0; r < chunkRows; ++r) {
                std::uint8_t* rowCounts = chunkCounts + r * paddedColumns;
                decideUnsure(rowCounts, columns.data(), columnCount, rows[r]);
                emission.row(static_cast<std::int32_t>(firstRow + r), rowCounts, columnCount);
                // The emission computes nothing; the settings are made again
                // over whatever the canvas's code left, before the next row.
                FloatingPointSettings::renew();
            }
        }
        for (auto y = static_cast<std::int64_t>(countedRows); y <= 2 * std::int64_t { halfHeight }; ++y) {
            const std::size_t source = grid_mirror::sourceRow(halfHeight, y);
            emission.row(static_cast<std::int32_t>(y), counts + source * paddedColumns, columnCount);
            // Nothing is computed here; the settings are made again all the
            // same, so that every flush of the canvas finds the drawing's own.
            FloatingPointSettings::renew();
        }
    }

    // Gives the few points the kernel left undecided their exact counts,
    // before the row goes out, so that the loop that emits it holds no
    // extended arithmetic.
    static void decideUnsure(std::uint8_t* counts, const double* columns, std::size_t columnCount, double cIm)
    {
        std::size_t n = 0;
        while (const void* at = std::memchr(counts + n, vector_kernel::kUnsure, columnCount - n)) {
            n = static_cast<std::size_t>(static_cast<const std::uint8_t*>(at) - counts);
            counts[n] = static_cast<std::uint8_t>(Exact::iterations(columns[n], cIm));
            ++n;
        }
    }
};

}
