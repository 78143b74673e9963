// The emission into a surface's pixels on AVX-512 Foundation, sixteen points
// at a time: the table of shades lies in four registers, two two-register
// permutes look every count up, and a masked store writes just the points
// that escape. Only this file is built for those instructions, and the
// renderer calls it only on a processor that runs them.

#include "PixelEmission.h"

#include "Avx512Intrinsics.h"

#include <cstring>

namespace mandelbrot::pixel_emission {

namespace {

constexpr std::size_t kLanes = 16;

struct Shades {
    __m512i low[2];  // counts 0-31
    __m512i high[2]; // counts 32-63
};

// Sixteen counts from counts, their pixels into pixels where they escape and
// the lane is in lanes.
[[gnu::always_inline]] inline void emitVector(
    const Shades& shades, __m128i counts, __mmask16 lanes, std::uint32_t* pixels)
{
    const __m512i k = _mm512_cvtepu8_epi32(counts);
    // A permute of two registers takes the count's low five bits; bit 5
    // chooses between the two pairs.
    const __m512i low = _mm512_permutex2var_epi32(shades.low[0], k, shades.low[1]);
    const __m512i high = _mm512_permutex2var_epi32(shades.high[0], k, shades.high[1]);
    const __mmask16 upper = _mm512_test_epi32_mask(k, _mm512_set1_epi32(32));
    const __mmask16 escaping = _mm512_mask_cmplt_epu32_mask(lanes, k, _mm512_set1_epi32(kIterationLimit));
    _mm512_mask_storeu_epi32(pixels, escaping, _mm512_mask_blend_epi32(upper, low, high));
}

}

void emitAvx512(const std::uint8_t* counts, std::size_t count, const std::uint32_t* shades, std::uint32_t* pixels)
{
    static_assert(kShadeTableSize == 4 * kLanes);
    const Shades table { { _mm512_loadu_si512(shades), _mm512_loadu_si512(shades + kLanes) },
        { _mm512_loadu_si512(shades + 2 * kLanes), _mm512_loadu_si512(shades + 3 * kLanes) } };
    std::size_t n = 0;
    for (; n + kLanes <= count; n += kLanes)
        emitVector(table, _mm_loadu_si128(reinterpret_cast<const __m128i*>(counts + n)), 0xffff, pixels + n);
    if (n == count)
        return;
    // The last few: their counts copied, since reading past them could leave
    // the row's memory; the masked store touches no pixel outside the lanes.
    const std::size_t rest = count - n;
    alignas(16) std::uint8_t last[kLanes] {};
    std::memcpy(last, counts + n, rest);
    const auto lanes = static_cast<__mmask16>((1u << rest) - 1);
    emitVector(table, _mm_load_si128(reinterpret_cast<const __m128i*>(last)), lanes, pixels + n);
}

}
