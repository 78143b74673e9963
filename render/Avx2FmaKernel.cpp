// The vector kernel on AVX2 with fused multiply-adds. Only this file is
// built for those instructions, and the renderer calls it only on a
// processor that has them; its Target lives in an anonymous namespace, so
// none of its code can stand in for the baseline's.

#include "VectorKernelBody.h"

#include <immintrin.h>

namespace mandelbrot::vector_kernel {

namespace {

struct Avx2FmaTarget : FourLanes<Avx2FmaTarget> {
    using V = __m256d;
    using Mask = V;
    static constexpr bool kRetiresWithoutBranches = true;
    static constexpr int kLockStepTests = 10;

    static V broadcast(double value) { return _mm256_set1_pd(value); }
    static V load(const double* values) { return _mm256_loadu_pd(values); }
    static void store(double* values, V v) { _mm256_storeu_pd(values, v); }

    static V mulAdd(V a, V b, V c) { return _mm256_fmadd_pd(a, b, c); }
    static V squareExcess(V h, V bound) { return _mm256_fmsub_pd(h, h, bound); }
    static V abs(V v) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), v); }
    static V min(V a, V b) { return _mm256_min_pd(a, b); }

    // Masks: all bits set in the lanes where a condition holds.
    static V positive(V v) { return _mm256_cmp_pd(v, _mm256_setzero_pd(), _CMP_GT_OQ); }
    static V less(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
    static V allLanes() { return _mm256_castsi256_pd(_mm256_set1_epi64x(-1)); }
    static V bitAnd(V a, V b) { return _mm256_and_pd(a, b); }
    static V bitOr(V a, V b) { return _mm256_or_pd(a, b); }
    static V bitAndNot(V notThis, V b) { return _mm256_andnot_pd(notThis, b); }
    static V select(V mask, V a, V b) { return _mm256_blendv_pd(b, a, mask); }
    static V lane(unsigned index)
    {
        return _mm256_castsi256_pd(_mm256_cmpeq_epi64(_mm256_set_epi64x(3, 2, 1, 0), _mm256_set1_epi64x(index)));
    }
    static unsigned lanes(V mask) { return static_cast<unsigned>(_mm256_movemask_pd(mask)); }
};

}

void countAvx2Fma(const Chunk& chunk) { KernelBody<Avx2FmaTarget>::count(chunk); }

}
