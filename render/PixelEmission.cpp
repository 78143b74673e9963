/*
 * Turns a row of iteration counts into pixels through a shade table, leaving the pixels of points
 * that reached the limit untouched, and chooses among the forms that do so.
 */
#include "PixelEmission.h"

#include "EscapingRun.h"
#include "Kernel.h"

namespace mandelbrot::pixel_emission {

void emitPortable(const std::uint8_t* counts, std::size_t count, const std::uint32_t* shades, std::uint32_t* pixels)
{
    std::size_t n = 0;
    // A count of 20 gives runs at 0 and 8; the last loop takes 16 to 19, so nothing past the end
    // is touched.
    for (; n + kEscapingRun <= count; n += kEscapingRun) {
        if (allEscape(counts + n)) [[likely]] {
            for (std::size_t i = n; i < n + kEscapingRun; ++i)
                pixels[i] = shades[counts[i]];
            continue;
        }
        for (std::size_t i = n; i < n + kEscapingRun; ++i) {
            if (counts[i] < kIterationLimit)
                pixels[i] = shades[counts[i]];
        }
    }
    for (; n < count; ++n) {
        if (counts[n] < kIterationLimit)
            pixels[n] = shades[counts[n]];
    }
}

std::vector<NamedEmitFunction> emitFunctions()
{
    std::vector<NamedEmitFunction> functions;
#if MANDELBROT_HAS_WIDE_EMISSION
    // Each wide form needs no more of the processor than the kernel of its
    // instructions does.
    if (canRun(Kernel::Avx512))
        functions.push_back({ "Avx512", emitAvx512 });
    if (canRun(Kernel::Avx2Fma))
        functions.push_back({ "Avx2", emitAvx2 });
#endif
    // Added unconditionally and last, so the list is never empty and bestEmitFunction may take its
    // front.
    functions.push_back({ "Portable", emitPortable });
    return functions;
}

EmitFunction bestEmitFunction()
{
    // The processor's answer never changes.
    static const EmitFunction best = emitFunctions().front().function;
    return best;
}

}
