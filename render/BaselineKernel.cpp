// The vector kernel in the portable form of GCC's and Clang's vector
// extensions: pairs of two-lane vectors, which are SSE2 on x86-64 (its
// baseline) and NEON on 64-bit ARM.

// On an i686 without SSE the two-lane vectors are passed in memory, where a
// build with SSE passes them in registers, and GCC warns of the difference.
// No function that takes or returns one leaves this file (BitCast's are
// made for its types alone), so no two such builds ever meet at a call. The
// warning is turned off before the headers, whose templates this file
// instantiates.
#if defined(__i386__) && !defined(__SSE__)
#    pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include "BitCast.h"
#include "VectorKernelBody.h"

#include <cstdint>

#if defined(__SSE2__)
#    include <emmintrin.h>
#endif

namespace mandelbrot::vector_kernel {

namespace {

using Half = double __attribute__((vector_size(16)));
using HalfMask = std::int64_t __attribute__((vector_size(16)));

struct PortableVector {
    Half lo;
    Half hi;

    friend PortableVector operator+(PortableVector a, PortableVector b) { return { a.lo + b.lo, a.hi + b.hi }; }
    friend PortableVector operator-(PortableVector a, PortableVector b) { return { a.lo - b.lo, a.hi - b.hi }; }
    friend PortableVector operator*(PortableVector a, PortableVector b) { return { a.lo * b.lo, a.hi * b.hi }; }
};

struct PortableTarget : FourLanes<PortableTarget> {
    using V = PortableVector;
    using Mask = V;
    static constexpr bool kRetiresWithoutBranches = false;
    static constexpr int kLockStepTests = 12;

    static V broadcast(double value) { return { Half { value, value }, Half { value, value } }; }
    static V load(const double* values) { return { Half { values[0], values[1] }, Half { values[2], values[3] } }; }
    static void store(double* values, V v)
    {
        values[0] = v.lo[0];
        values[1] = v.lo[1];
        values[2] = v.hi[0];
        values[3] = v.hi[1];
    }

    // Two roundings: the compiler is told never to fuse.
    static V mulAdd(V a, V b, V c) { return a * b + c; }
    static V squareExcess(V h, V bound) { return h * h - bound; }

    static V abs(V v)
    {
        constexpr HalfMask kMagnitude { 0x7fffffffffffffff, 0x7fffffffffffffff };
        return { BitCast<Half>(BitCast<HalfMask>(v.lo) & kMagnitude),
            BitCast<Half>(BitCast<HalfMask>(v.hi) & kMagnitude) };
    }

    // Masks: all bits set in the lanes where a condition holds.
    static Half maskOf(HalfMask mask) { return BitCast<Half>(mask); }
    static HalfMask bits(Half half) { return BitCast<HalfMask>(half); }
    static V positive(V v) { return less(broadcast(0.0), v); }
    static V less(V a, V b) { return { maskOf(a.lo < b.lo), maskOf(a.hi < b.hi) }; }
    static V allLanes() { return { maskOf(HalfMask { -1, -1 }), maskOf(HalfMask { -1, -1 }) }; }
    static V bitAnd(V a, V b) { return { maskOf(bits(a.lo) & bits(b.lo)), maskOf(bits(a.hi) & bits(b.hi)) }; }
    static V bitOr(V a, V b) { return { maskOf(bits(a.lo) | bits(b.lo)), maskOf(bits(a.hi) | bits(b.hi)) }; }
    static V bitAndNot(V notThis, V b)
    {
        return { maskOf(~bits(notThis.lo) & bits(b.lo)), maskOf(~bits(notThis.hi) & bits(b.hi)) };
    }
    static V select(V mask, V a, V b) { return bitOr(bitAnd(mask, a), bitAndNot(mask, b)); }
    static V lane(unsigned index)
    {
        const auto at = static_cast<std::int64_t>(index);
        return { maskOf(HalfMask { 0, 1 } == HalfMask { at, at }), maskOf(HalfMask { 2, 3 } == HalfMask { at, at }) };
    }

#if defined(__SSE2__)
    static V min(V a, V b) { return { _mm_min_pd(a.lo, b.lo), _mm_min_pd(a.hi, b.hi) }; }
    static unsigned lanes(V mask)
    {
        return static_cast<unsigned>(_mm_movemask_pd(mask.lo) | (_mm_movemask_pd(mask.hi) << 2));
    }
#else
    // As the x86 instruction: b where either is not a number.
    static V min(V a, V b) { return select(less(a, b), a, b); }
    static unsigned lanes(V mask)
    {
        const HalfMask lo = bits(mask.lo);
        const HalfMask hi = bits(mask.hi);
        return static_cast<unsigned>((lo[0] & 1) | (lo[1] & 2) | (hi[0] & 4) | (hi[1] & 8));
    }
#endif
};

}

void countBaseline(const Chunk& chunk) { KernelBody<PortableTarget>::count(chunk); }

}
