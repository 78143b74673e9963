#pragma once

#include "PictureDefinition.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Writing a row's escaping points straight into a surface's own pixels, a
// vector of them at a time: plain data only, so that a form built for wider
// instructions than the rest of the program brings no code of its own into
// it. The renderer calls it on a surface that hands out its rows.
namespace mandelbrot::pixel_emission {

// The pixel of every count below the iteration limit is shades[count]; the
// table has room for every count a vector's lookup can index.
constexpr std::size_t kShadeTableSize = 64;
static_assert(kIterationLimit <= static_cast<std::int32_t>(kShadeTableSize));

// For every n below count whose counts[n] is below the iteration limit,
// pixels[n] = shades[counts[n]]; every other pixel stays as it is, and
// nothing past the count is read or written.
using EmitFunction
    = void (*)(const std::uint8_t* counts, std::size_t count, const std::uint32_t* shades, std::uint32_t* pixels);

// Eight points at a time, without a test apiece where all of them escape.
void emitPortable(const std::uint8_t* counts, std::size_t count, const std::uint32_t* shades, std::uint32_t* pixels);
// A gather and a masked store of eight; needs AVX2.
void emitAvx2(const std::uint8_t* counts, std::size_t count, const std::uint32_t* shades, std::uint32_t* pixels);
// Two lookups in registers and a masked store of sixteen; needs AVX-512F.
void emitAvx512(const std::uint8_t* counts, std::size_t count, const std::uint32_t* shades, std::uint32_t* pixels);

struct NamedEmitFunction {
    const char* name;
    EmitFunction function;
};

// Every form this build has and this processor runs, the widest first.
std::vector<NamedEmitFunction> emitFunctions();
// The widest of them.
EmitFunction bestEmitFunction();

}
