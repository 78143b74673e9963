#pragma once

#include "CanvasGrid.h"
#include "EscapeOrbit.h"
#include "FloatingPointSettings.h"
#include "PictureDefinition.h"
#include "TCanvas.h"
#include "VectorKernel.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// Keeps a function out of its callers, where the compiler says how.
#if defined(__GNUC__)
#    define MANDELBROT_NOINLINE [[gnu::noinline]]
#elif defined(_MSC_VER)
#    define MANDELBROT_NOINLINE __declspec(noinline)
#else
#    define MANDELBROT_NOINLINE
#endif

namespace mandelbrot {

// The run of neighbouring counts that the emission tests at once.
constexpr std::size_t kEscapingRun = 8;

// Whether every one of the kEscapingRun counts from counts on is below the
// limit, in one test: adding 0x80 - limit to a byte sets its top bit just
// where the count is at the limit or above, and a byte whose own top bit is
// set, the only kind whose sum could carry into the next, shows itself.
inline bool allEscape(const std::uint8_t* counts)
{
    static_assert(kIterationLimit <= 0x80);
    constexpr std::uint64_t kEachByte = 0x0101010101010101;
    constexpr std::uint64_t kTopBits = kEachByte * 0x80;
    std::uint64_t run = 0;
    static_assert(sizeof run == kEscapingRun);
    std::memcpy(&run, counts, sizeof run);
    return ((run | (run + kEachByte * (0x80 - kIterationLimit))) & kTopBits) == 0;
}

// Draws the picture a few rows at a time: a vector kernel counts every
// point's iterations, then the counts go to the canvas in grid order. The
// few points the kernel cannot decide are computed in Arithmetic's exact
// extended arithmetic on the way out. Canvas is TCanvas or a final class
// derived from it, whose set-pixel then inlines into the loop that emits.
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

    static constexpr std::array<TColor, kIterationLimit> kShades = [] {
        std::array<TColor, kIterationLimit> shades {};
        for (std::int32_t k = 0; k < kIterationLimit; ++k)
            shades[static_cast<std::size_t>(k)] = shadeForIterations(k);
        return shades;
    }();

    static void drawGrid(Canvas& canvas, Kernel kernel, std::int32_t halfWidth, std::int32_t halfHeight)
    {
        constexpr std::size_t kLanes = vector_kernel::kWidestLanes;
        const auto columnCount = static_cast<std::size_t>(2 * std::int64_t { halfWidth } + 1);
        const auto rowCount = static_cast<std::size_t>(2 * std::int64_t { halfHeight } + 1);
        const std::size_t paddedColumns = (columnCount + kLanes - 1) / kLanes * kLanes;
        const std::size_t rowsPerChunk = std::clamp<std::size_t>(kPointsPerChunk / paddedColumns, 1, rowCount);
        // The clear may have run foreign code.
        FloatingPointSettings::renew();

        // Converting an offset exactly takes longer than a short orbit, so
        // each column's is done once per drawing.
        std::vector<double> columns(paddedColumns, vector_kernel::kPadding);
        Exact::coordinates(columns.data(), columnCount, -halfWidth);
        std::vector<double> rows(rowsPerChunk);
        std::vector<std::uint8_t> counts(rowsPerChunk * paddedColumns);
        const std::size_t survivorStride = vector_kernel::survivorStrideFor(rowsPerChunk * paddedColumns);
        std::vector<double> survivors(vector_kernel::kSurvivorFields * survivorStride);

        for (std::size_t firstRow = 0; firstRow < rowCount; firstRow += rowsPerChunk) {
            const std::size_t chunkRows = std::min(rowsPerChunk, rowCount - firstRow);
            Exact::coordinates(
                rows.data(), chunkRows, static_cast<std::int32_t>(static_cast<std::int64_t>(firstRow) - halfHeight));
            kernel({ columns.data(), paddedColumns, rows.data(), chunkRows, counts.data(), survivors.data(),
                survivorStride });
            for (std::size_t r = 0; r < chunkRows; ++r) {
                std::uint8_t* rowCounts = counts.data() + r * paddedColumns;
                decideUnsure(rowCounts, columns.data(), columnCount, rows[r]);
                emitRow(canvas, static_cast<std::int32_t>(firstRow + r), rowCounts, columnCount);
                // The emission computes nothing; the settings are made again
                // over whatever the canvas's code left, before the next row.
                FloatingPointSettings::renew();
            }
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

    // Out of line: inside drawGrid the loop shares the registers with the
    // whole drawing and keeps what every pixel needs on the stack. Nearly
    // every run of neighbours escapes as a whole, and such a run goes out
    // without a test apiece: with no branch between its writes, the canvas
    // can make its once-a-row checks once for the run.
    MANDELBROT_NOINLINE static void emitRow(
        Canvas& canvas, std::int32_t y, const std::uint8_t* counts, std::size_t columnCount)
    {
        std::size_t n = 0;
        for (; n + kEscapingRun <= columnCount; n += kEscapingRun) {
            if (allEscape(counts + n)) [[likely]] {
                for (std::size_t i = n; i < n + kEscapingRun; ++i)
                    canvas.setPixel(static_cast<std::int32_t>(i), y, kShades[counts[i]]);
            } else {
                emitEscaping(canvas, y, counts, n, n + kEscapingRun);
            }
        }
        emitEscaping(canvas, y, counts, n, columnCount);
    }

    static void emitEscaping(
        Canvas& canvas, std::int32_t y, const std::uint8_t* counts, std::size_t from, std::size_t to)
    {
        for (std::size_t n = from; n < to; ++n) {
            const std::uint8_t k = counts[n];
            if (k < kIterationLimit)
                canvas.setPixel(static_cast<std::int32_t>(n), y, kShades[k]);
        }
    }
};

}
