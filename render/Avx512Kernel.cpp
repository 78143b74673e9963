// The vector kernel on AVX-512 Foundation: eight lanes, conditions held in
// mask registers, lanes moved to and from the survivors' table by compress
// and expand. Only this file is built for those instructions (and the older
// ones they imply), and the renderer calls it only on a processor that has
// them all and whose operating system saves the mask and wide registers;
// its Target lives in an anonymous namespace, so none of its code can stand
// in for another kernel's.

#include "VectorKernelBody.h"

#include "Avx512Intrinsics.h"

namespace mandelbrot::vector_kernel {

namespace {

struct Avx512Target {
    using V = __m512d;
    using Mask = __mmask8;
    static constexpr std::size_t kLanes = 8;
    static constexpr bool kRetiresWithoutBranches = true;
    static constexpr int kLockStepTests = 12;

    static V broadcast(double value) { return _mm512_set1_pd(value); }
    static V load(const double* values) { return _mm512_loadu_pd(values); }
    static void store(double* values, V v) { _mm512_storeu_pd(values, v); }
    static V laneNumbers() { return _mm512_set_pd(7.0, 6.0, 5.0, 4.0, 3.0, 2.0, 1.0, 0.0); }

    static V mulAdd(V a, V b, V c) { return _mm512_fmadd_pd(a, b, c); }
    static V squareExcess(V h, V bound) { return _mm512_fmsub_pd(h, h, bound); }
    static V abs(V v) { return _mm512_abs_pd(v); }
    static V min(V a, V b) { return _mm512_min_pd(a, b); }
    static V addWhere(Mask mask, V a, V b) { return _mm512_mask_add_pd(a, mask, a, b); }

    // Masks: one bit per lane.
    static Mask positive(V v) { return _mm512_cmp_pd_mask(v, _mm512_setzero_pd(), _CMP_GT_OQ); }
    static Mask less(V a, V b) { return _mm512_cmp_pd_mask(a, b, _CMP_LT_OQ); }
    static Mask allLanes() { return 0xff; }
    static Mask noLanes() { return 0; }
    static Mask bitAnd(Mask a, Mask b) { return static_cast<Mask>(a & b); }
    static Mask bitOr(Mask a, Mask b) { return static_cast<Mask>(a | b); }
    static Mask bitAndNot(Mask notThis, Mask b) { return static_cast<Mask>(~notThis & b); }
    static V select(Mask mask, V a, V b) { return _mm512_mask_blend_pd(mask, b, a); }
    static unsigned lanes(Mask mask) { return mask; }
    static Mask maskFromBits(unsigned lanes) { return static_cast<Mask>(lanes); }

    // The chosen lanes packed at the front of a whole vector, stored whole:
    // the table has room for it.
    static void compressStore(double* out, Mask mask, unsigned, V v)
    {
        _mm512_storeu_pd(out, _mm512_maskz_compress_pd(mask, v));
    }
    // The chosen lanes take the next values in turn; the load may read past
    // the last survivor into the table's room.
    static V expand(V old, Mask mask, unsigned, const double* in)
    {
        return _mm512_mask_expand_pd(old, mask, _mm512_loadu_pd(in));
    }

    static void storeCounts(std::uint8_t* counts, V v)
    {
        const __m512i wide = _mm512_castsi256_si512(_mm512_cvttpd_epi32(v));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(counts), _mm512_cvtepi32_epi8(wide));
    }
};

}

void countAvx512(const Chunk& chunk) { KernelBody<Avx512Target>::count(chunk); }

}
