// The emission into a surface's pixels on AVX2, eight points at a time: a
// gather looks the counts up in the table of shades and a masked store
// writes just the points that escape. Only this file is built for those
// instructions, and the renderer calls it only on a processor that runs them.

#include "PixelEmission.h"

#include <immintrin.h>

#include <cstring>

namespace mandelbrot::pixel_emission {

namespace {

constexpr std::size_t kLanes = 8;

[[gnu::always_inline]] inline void emitVector(
    const std::uint32_t* shades, std::uint64_t counts, __m256i lanes, std::uint32_t* pixels)
{
    const __m256i k = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(counts)));
    const __m256i escaping = _mm256_and_si256(lanes, _mm256_cmpgt_epi32(_mm256_set1_epi32(kIterationLimit), k));
    const __m256i shade = _mm256_mask_i32gather_epi32(
        _mm256_setzero_si256(), reinterpret_cast<const int*>(shades), k, escaping, sizeof *shades);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(pixels), escaping, shade);
}

}

void emitAvx2(const std::uint8_t* counts, std::size_t count, const std::uint32_t* shades, std::uint32_t* pixels)
{
    const __m256i all = _mm256_set1_epi32(-1);
    std::size_t n = 0;
    std::uint64_t eight = 0;
    for (; n + kLanes <= count; n += kLanes) {
        std::memcpy(&eight, counts + n, sizeof eight);
        emitVector(shades, eight, all, pixels + n);
    }
    if (n == count)
        return;
    // The last few, copied so that nothing past them is read.
    const std::size_t rest = count - n;
    eight = 0;
    std::memcpy(&eight, counts + n, rest);
    const __m256i lanes
        = _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(rest)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    emitVector(shades, eight, lanes, pixels + n);
}

}
