#pragma once

#include "PictureDefinition.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace mandelbrot {

// The run of neighbouring counts that the emission tests at once.
constexpr std::size_t kEscapingRun = 8;

// Whether every one of the kEscapingRun counts from counts on is below the
// limit, in one test: adding 0x80 - limit to a byte sets its top bit just
// where the count is at the limit or above, and a byte whose own top bit is
// set, the only kind whose sum could carry into the next, shows itself.
inline bool allEscape(std::uint64_t run)
{
    static_assert(kIterationLimit <= 0x80);
    constexpr std::uint64_t kEachByte = 0x0101010101010101;
    constexpr std::uint64_t kTopBits = kEachByte * 0x80;
    return ((run | (run + kEachByte * (0x80 - kIterationLimit))) & kTopBits) == 0;
}

// The kEscapingRun counts from counts on, in one word.
inline std::uint64_t escapingRun(const std::uint8_t* counts)
{
    std::uint64_t run = 0;
    static_assert(sizeof run == kEscapingRun);
    std::memcpy(&run, counts, sizeof run);
    return run;
}

// Count i of a run.
constexpr std::uint8_t countInRun(std::uint64_t run, std::size_t i)
{
    const std::size_t byte = std::endian::native == std::endian::little ? i : kEscapingRun - 1 - i;
    return static_cast<std::uint8_t>(run >> (8 * byte));
}

inline bool allEscape(const std::uint8_t* counts) { return allEscape(escapingRun(counts)); }

}
