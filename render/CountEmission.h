#pragma once

#include "EscapeOrbit.h"
#include "EscapingRun.h"
#include "PictureDefinition.h"
#include "PixelEmission.h"
#include "RowSurface.h"
#include "TCanvas.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

// Keeps a function out of its callers, where the compiler says how.
#if defined(__GNUC__)
#    define MANDELBROT_NOINLINE [[gnu::noinline]]
#elif defined(_MSC_VER)
#    define MANDELBROT_NOINLINE __declspec(noinline)
#else
#    define MANDELBROT_NOINLINE
#endif

namespace mandelbrot {

// Sends a drawing's rows of counts to Canvas, one pixel for each count below
// the limit, in grid order. Canvas is TCanvas or a final class derived from
// it, whose set-pixel then inlines into the loop that emits; a RowSurface's
// rows are written a vector at a time, with one decision a row for where
// the row's writes land.
template <typename Canvas>
class CountEmission {
public:
    explicit CountEmission(Canvas& canvas)
        : m_canvas(canvas)
    {
    }

    void row(std::int32_t y, const std::uint8_t* counts, std::size_t columnCount)
    {
        if constexpr (RowSurface<Canvas>)
            intoPixels(y, counts, columnCount);
        else
            emitRow(m_canvas, y, counts, columnCount);
    }

private:
    static constexpr std::array<TColor, kIterationLimit> kShades = [] {
        std::array<TColor, kIterationLimit> shades {};
        for (std::int32_t k = 0; k < kIterationLimit; ++k)
            shades[static_cast<std::size_t>(k)] = shadeForIterations(k);
        return shades;
    }();

    // A RowSurface's pixel for every count the vector lookup can index.
    static constexpr std::array<std::uint32_t, pixel_emission::kShadeTableSize> kPixels = [] {
        std::array<std::uint32_t, pixel_emission::kShadeTableSize> pixels {};
        if constexpr (RowSurface<Canvas>) {
            for (std::size_t k = 0; k < kShades.size(); ++k)
                pixels[k] = Canvas::pixelOf(kShades[k]);
        }
        return pixels;
    }();

    // A row with no escaping point asks nothing of the surface, as no
    // set-pixel would.
    void intoPixels(std::int32_t y, const std::uint8_t* counts, std::size_t columnCount)
    {
        const auto escaping = [](std::uint8_t k) { return k < kIterationLimit; };
        if (std::none_of(counts, counts + columnCount, escaping))
            return;
        const PixelRow pixels = m_canvas.pixelRow(y);
        const auto columns = static_cast<std::int64_t>(columnCount);
        const std::int64_t from = std::clamp<std::int64_t>(pixels.left, 0, columns);
        const std::int64_t to = std::clamp<std::int64_t>(pixels.right, from, columns);
        if (from < to) {
            const auto first = static_cast<std::size_t>(from);
            m_emit(counts + first, static_cast<std::size_t>(to - from), kPixels.data(), pixels.pixels + first);
        }
    }

    // Out of line: inside the drawing's loop it shares the registers with
    // the whole drawing and keeps what every pixel needs on the stack.
    // Nearly every run of neighbours escapes as a whole, and such a run goes
    // out without a test apiece: with no branch between its writes, the
    // canvas can make its once-a-row checks once for the run. Its counts come
    // from the word the test read, so that no write of the canvas's, which
    // could alias them, makes them be read again.
    MANDELBROT_NOINLINE static void emitRow(
        Canvas& canvas, std::int32_t y, const std::uint8_t* counts, std::size_t columnCount)
    {
        std::size_t n = 0;
        for (; n + kEscapingRun <= columnCount; n += kEscapingRun) {
            const std::uint64_t run = escapingRun(counts + n);
            if (allEscape(run)) [[likely]] {
                for (std::size_t i = 0; i < kEscapingRun; ++i)
                    canvas.setPixel(static_cast<std::int32_t>(n + i), y, kShades[countInRun(run, i)]);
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

    Canvas& m_canvas;
    pixel_emission::EmitFunction m_emit { RowSurface<Canvas> ? pixel_emission::bestEmitFunction() : nullptr };
};

}
