#pragma once

#include "PictureDefinition.h"
#include "SetInterior.h"
#include "VectorKernel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// The body of every vector kernel, written once over a Target that supplies
// a vector of four doubles and its operations. Each kernel's source file
// instantiates it with a Target of its own in an anonymous namespace, so
// that the code built for one instruction set never stands in for another's
// at link time: everything here is a member of the template.
//
// Each orbit runs in double, four neighbouring points in lock-step, beside a
// bound s on the squared distance between the double orbit v and the exact
// one w (sums rounded to a 64-bit significand, stores to double). One test
// per iteration says whether the exact escape test surely passes, surely
// fails, or cannot be decided here; an undecided point is left to the exact
// arithmetic.
//
// Why it holds, with u = 2^-53, r = |v - w| and S the computed |v|^2:
//  - both orbits start at z = c after their first iteration, exactly, so
//    s = 0 there;
//  - a step from v, w gives v' - w' = (v - w)(v + w) + e, where e gathers
//    the roundings of both sides. A step is taken only where S < 16 and the
//    exact side's sum T < 16, so every part of z is below 4.0001 and, in any
//    form the kernels compute the step (separate or fused multiply-adds),
//    |e| <= u (113 + 3 |Re c| + 3 |Im c|) < E = 2^-46 (1 + |Re c| + |Im c|);
//  - |v' - w'| <= r (2|v| + r) + E, and squaring with
//    (a + b)^2 <= (1 + t) a^2 + (1 + 1/t) b^2, t = 2^-8, and r^2 <= s <= m:
//        r'^2 <= s [(1 + t)^2 4|v|^2 + (1 + t)(1 + 1/t) m] + (1 + 1/t) E^2,
//    so s' = s P + F with P = A S + B bounds r'^2 when A, B and F carry
//    those factors, the (1 + 2^-51.9) between |v|^2 and S, and the (1 - u)^4
//    of their own roundings (all terms are positive; a fused multiply-add
//    only rounds less);
//  - the same Q = s P bounds (1 + t) r^2 (2|v| + r)^2, so it also serves the
//    test: |T - S| <= r (2|v| + r) + 2^-51.8 S + (far below 2^-60), from
//    |S - |v|^2| <= 2^-51.9 |v|^2, |T - |w|^2| <= 2^-62.9 |w|^2 and
//    ||w|^2 - |v|^2| <= r (2|v| + r);
//  - "surely passes": h = L - (1 + k) S > 0, h^2 > Q and s < m, with
//    k = 2^-49 and L = 16 - 2^-46. Then 16 - S, which is h + k S + 2^-46
//    less the under 2^-47.9 that h's own two roundings can add, exceeds
//    sqrt(Q) (1 - u) + k S + 2^-46.6, hence |T - S|, hence T < 16;
//  - "surely fails": h = (1 - k) S - L' > 0, h^2 > Q and s < m, with
//    L' = 16 + 2^-46; h's roundings add at most 2^-51.9 S, and k S less
//    that still exceeds 2^-51.8 S, so S - 16 > |T - S| and T > 16;
//  - comparisons of computed values are exact, and h^2 > Q is decided
//    either from the fused h h - Q, whose sign is exact, or from a rounded
//    h h, within the (1 - u) above;
//  - A, B and F carry a factor 1 + 2^-49 where 1 + 2^-50.3 is needed, so
//    that rounding the constants themselves is covered too.
// Lock-step first tries a cheaper test that needs no bound of its own:
//  - a point still going after its first test has |c| < 4.0001, so its
//    E < 2^-46 (1 + 4.0001 sqrt 2) < E* = 6.66 * 2^-46 whatever c is;
//  - at a step, |v| < 4.0001 and, while r <= 2^-7, 2|v| + r < 8.01, so
//    r' <= 8.01 r + E*: with r = 0 at the first test, r <= R_k = E* G_k at
//    test k, G_1 = 0 and G_(k+1) = 8.01 G_k + 1, and R_k stays below 2^-7
//    for every test lock-step runs;
//  - where S < 16, |T - S| <= r (2|v| + r) + 2^-51.8 S + (far below 2^-60)
//    < 8.01 R_k + 2^-47.7, so S < 16 - 8.01 R_k - 2^-47 (the 2^-47 also
//    covers the at most 2^-49 that rounding this threshold adds) gives
//    T < 16: the exact test surely passes;
//  - where S > 16, with x = sqrt S, the computed |v| < 20.01 (a step from
//    |v| < 4.0001 with |c| < 4.0001), |v| <= x (1 + 2^-52.9) and
//    |T - S| <= r (2.0001 x + r) + 2^-51.8 x^2 + (far below 2^-60); so
//    x > 4 + 2.01 R_k + 2^-47 gives S - 16 > (x - 4) x > 2.01 R_k x +
//    2^-47 x, which exceeds |T - S| since 0.0099 R_k x > R_k^2 (R_k <= 2^-7,
//    x > 4) and 2^-47 x > 2^-51.8 x^2 (x < 27): the exact test surely fails;
//  - a point that passes neither is left to the exact arithmetic. Lock-step
//    needs no bound of its own, and it carries s only for the survivors:
//    from R_k^2 at test kTrackFrom on, as s' = s P + F with S < 16, which
//    keeps s below m up to the last test lock-step runs, so each of its
//    steps bounds r'^2 as above.
// Underflow adds at most 2^-1070 to any rounding and is covered by E's
// constant term. The exhaustive check against the exact model is what makes
// the proof count.
namespace mandelbrot::vector_kernel {

template <typename Target>
class KernelBody {
public:
    static void count(const Chunk& chunk)
    {
        Survivor* survivorsEnd = chunk.survivors;
        for (std::size_t row = 0; row < chunk.rowCount; ++row) {
            const double cIm = chunk.rows[row];
            // The main cardioid and the period-2 disc lie within |Im c| < 0.65.
            const bool mayHoldInterior = cIm > -kInteriorReach && cIm < kInteriorReach;
            const std::size_t first = row * chunk.paddedColumns;
            std::uint8_t* counts = chunk.counts + first;
            for (std::size_t column = 0; column < chunk.paddedColumns; column += kLanes)
                lockStep(chunk.columns + column, cIm, mayHoldInterior, counts + column, first + column, survivorsEnd);
        }
        finishSurvivors(chunk.survivors, survivorsEnd, chunk.counts);
    }

private:
    using V = typename Target::V;

    static constexpr unsigned kAllLanes = (1u << kLanes) - 1;

    static constexpr double kT = 0x1p-8;
    static constexpr double kMaxDistance = 0x1p-14; // m, bounds s
    static constexpr double kOwnRounding = 1.0 + 0x1p-49;
    static constexpr double kA = 4.0 * (1.0 + kT) * (1.0 + kT) * kOwnRounding;
    static constexpr double kB = (1.0 + kT) * (1.0 + 1.0 / kT) * kMaxDistance * kOwnRounding;
    // P at S = 16; A's room covers the rounding of this sum too.
    static constexpr double kBelowLimit = kA * mandelbrot::kEscapeLimit + kB;
    // F = (1 + 1/t) E^2 with E = 2^-46 (1 + |Re c| + |Im c|): this times the
    // square, rounded up for the four roundings of computing it.
    static constexpr double kStepErrorScale = (1.0 + 1.0 / kT) * 0x1p-92 * (1.0 + 0x1p-47);
    static constexpr double kWiden = 1.0 + 0x1p-49;                             // 1 + k
    static constexpr double kNarrow = 1.0 - 0x1p-49;                            // 1 - k
    static constexpr double kInsideLimit = mandelbrot::kEscapeLimit - 0x1p-46;  // L
    static constexpr double kOutsideLimit = mandelbrot::kEscapeLimit + 0x1p-46; // L'
    // Lock-step runs this many tests before the points still going are
    // handed to the survivors' loop: fewer where a lane's end costs no
    // branch but every lane runs until the last one ends.
    static constexpr int kLockStepTests = Target::kRetiresWithoutBranches ? 10 : 12;
    static constexpr double kLastStep = kIterationLimit - 0.5;

    // Lock-step's thresholds by test k: below 16 - 8.01 R_k - 2^-47 the
    // exact test surely passes, above (4 + 2.01 R_k + 2^-46)^2 it surely
    // fails. G_k is taken 1 + 2^-40 larger, and the square 1 + 2^-50, to
    // cover the roundings of computing them.
    static constexpr double kGrowth = 8.01;
    static constexpr double kLargestStepError = 6.66 * 0x1p-46;
    // Lock-step carries s from this test on; until then the thresholds
    // alone decide, and the steps cost less.
    static constexpr int kTrackFrom = 7;
    struct Thresholds {
        double inside[kLockStepTests + 1] {};
        double outside[kLockStepTests + 1] {};
        double squaredDistance[kLockStepTests + 1] {}; // R_k^2
        double largestDistance = 0.0;                  // R_k at the last test, the largest
        double largestTracked = 0.0;                   // the largest s lock-step carries
        constexpr Thresholds()
        {
            double g = 0.0;
            for (int k = 1; k <= kLockStepTests; ++k) {
                const double distance = kLargestStepError * g * (1.0 + 0x1p-40);
                inside[k] = mandelbrot::kEscapeLimit - kGrowth * distance - 0x1p-47;
                const double radius = 4.0 + 2.01 * distance + 0x1p-46;
                outside[k] = radius * radius * (1.0 + 0x1p-50);
                squaredDistance[k] = distance * distance * (1.0 + 0x1p-50);
                largestDistance = distance;
                g = kGrowth * g + 1.0;
            }
            const double stepError = (1.0 + kLargestStepError * 0x1p46) * (1.0 + kLargestStepError * 0x1p46) * kStepErrorScale;
            double tracked = squaredDistance[kTrackFrom];
            for (int k = kTrackFrom; k <= kLockStepTests; ++k) {
                tracked = (tracked * kBelowLimit + stepError) * (1.0 + 0x1p-50);
                largestTracked = tracked > largestTracked ? tracked : largestTracked;
            }
        }
    };
    static constexpr Thresholds kThresholds {};
    static_assert(kThresholds.largestDistance <= 0x1p-7);
    static_assert(kThresholds.largestTracked < kMaxDistance);
    static constexpr double kInteriorReach = 0.65;

    // One bit for every lane where v > 0.
    [[gnu::always_inline]] static unsigned positiveLanes(V v) { return Target::lanes(Target::positive(v)); }

    [[gnu::always_inline]] static V stepError(V cRe, V cIm)
    {
        const V sum = (Target::broadcast(1.0) + Target::abs(cRe)) + Target::abs(cIm);
        return (sum * sum) * Target::broadcast(kStepErrorScale);
    }

    // Positive in every lane whose exact test surely passes. The test passes
    // only where S < 16, so the bound there may take P at S = 16, which
    // frees the test from waiting for P.
    [[gnu::always_inline]] static V goesOn(V sum, V distance, V bound)
    {
        const V inside = Target::mulAdd(Target::broadcast(-kWiden), sum, Target::broadcast(kInsideLimit));
        return Target::min(Target::min(inside, Target::squareExcess(inside, bound)), Target::broadcast(kMaxDistance) - distance);
    }

    // Positive in every lane whose exact test surely fails.
    [[gnu::always_inline]] static V escapes(V sum, V distance, V bound)
    {
        const V outside = Target::mulAdd(Target::broadcast(kNarrow), sum, Target::broadcast(-kOutsideLimit));
        return Target::min(Target::min(outside, Target::squareExcess(outside, bound)), Target::broadcast(kMaxDistance) - distance);
    }

    // The scalar kernel's test for points deep inside the main cardioid or
    // the period-2 disc (SetInterior.h), four lanes at a time: a mask.
    [[gnu::always_inline]] static V interiorLanes(V cRe, double cIm)
    {
        const V imSquared = Target::broadcast(cIm * cIm);
        const V fromCusp = cRe - Target::broadcast(set_interior::kCardioidCusp);
        const V q = fromCusp * fromCusp + imSquared;
        const V cardioid = (imSquared * Target::broadcast(0.25) - Target::broadcast(set_interior::kMargin)) - q * (q + fromCusp);
        const V fromCentre = cRe - Target::broadcast(set_interior::kDiscCentre);
        const V disc = Target::broadcast(set_interior::kDiscRadiusSquared - set_interior::kMargin) - (fromCentre * fromCentre + imSquared);
        return Target::bitOr(Target::positive(cardioid), Target::positive(disc));
    }

    // Four neighbouring points for their first few tests, with an early end
    // once all four are decided; neighbours mostly share their fate. Where
    // the Target's vectors are wide, lanes are retired without a branch of
    // their own, so that only the end of the loop depends on the data;
    // narrower ones spend less on a branch that is taken as a lane ends.
    static void lockStep(const double* columns, double imaginary, bool mayHoldInterior, std::uint8_t* counts, std::size_t index, Survivor*& survivorsEnd)
    {
        const V cRe = Target::load(columns);
        const V interior = mayHoldInterior ? interiorLanes(cRe, imaginary) : Target::broadcast(0.0);
        const unsigned interiorBits = Target::lanes(interior);
        if (interiorBits == kAllLanes) {
            std::fill_n(counts, kLanes, static_cast<std::uint8_t>(kIterationLimit));
            return;
        }
        const V cIm = Target::broadcast(imaginary);
        const Orbit start { cRe, cIm, cRe, cIm, Target::broadcast(0.0), stepError(cRe, cIm) };
        alignas(32) double result[kLanes];
        if constexpr (Target::kRetiresWithoutBranches)
            retireWithoutBranches(start, interior, result, index, survivorsEnd);
        else
            retireOnBranches(start, kAllLanes & ~interiorBits, result, index, survivorsEnd);
        storeCounts(counts, result);
    }

    struct Orbit {
        V cRe;
        V cIm;
        V zRe;
        V zIm;
        V distance;
        V error;
    };

    [[gnu::always_inline]] static void step(Orbit& orbit, V imSquared, V sum, int k)
    {
        if (k >= kTrackFrom) {
            if (k == kTrackFrom)
                orbit.distance = Target::broadcast(kThresholds.squaredDistance[kTrackFrom]);
            orbit.distance = Target::mulAdd(orbit.distance, Target::mulAdd(Target::broadcast(kA), sum, Target::broadcast(kB)), orbit.error);
        }
        const V nextRe = Target::mulAdd(orbit.zRe, orbit.zRe, orbit.cRe - imSquared);
        orbit.zIm = Target::mulAdd(orbit.zRe + orbit.zRe, orbit.zIm, orbit.cIm);
        orbit.zRe = nextRe;
    }

    // Lanes leave on lock-step's thresholds alone; one between them is left
    // to the exact arithmetic.
    static void retireWithoutBranches(Orbit orbit, V interior, double* result, std::size_t index, Survivor*& survivorsEnd)
    {
        V active = Target::bitAndNot(interior, Target::allLanes());
        // The count of a lane that ends at test k, or the limit.
        V counted = Target::select(interior, Target::broadcast(kIterationLimit), Target::broadcast(1.0));
        V unsure = Target::broadcast(0.0);
        for (int k = 1;; ++k) {
            const V imSquared = orbit.zIm * orbit.zIm;
            const V sum = Target::mulAdd(orbit.zRe, orbit.zRe, imSquared);
            const V goingOn = Target::less(sum, Target::broadcast(kThresholds.inside[k]));
            const V leaving = Target::bitAndNot(goingOn, active);
            unsure = Target::bitOr(unsure, Target::bitAndNot(Target::less(Target::broadcast(kThresholds.outside[k]), sum), leaving));
            active = Target::bitAnd(active, goingOn);
            counted = counted + Target::bitAnd(active, Target::broadcast(1.0));
            const unsigned lanes = Target::lanes(active);
            if (lanes == 0)
                break;
            step(orbit, imSquared, sum, k);
            if (k == kLockStepTests) {
                handOver(lanes, orbit, k + 1, index, survivorsEnd);
                break;
            }
        }
        Target::store(result, Target::select(unsure, Target::broadcast(kUnsure), counted));
    }

    // The same decisions, with a branch as lanes end.
    static void retireOnBranches(Orbit orbit, unsigned active, double* result, std::size_t index, Survivor*& survivorsEnd)
    {
        Target::store(result, Target::broadcast(kIterationLimit));
        for (int k = 1;; ++k) {
            const V imSquared = orbit.zIm * orbit.zIm;
            const V sum = Target::mulAdd(orbit.zRe, orbit.zRe, imSquared);
            unsigned going = Target::lanes(Target::less(sum, Target::broadcast(kThresholds.inside[k]))) & active;
            if (going != active) [[unlikely]] {
                const unsigned leaving = active & ~going;
                const unsigned escaped = Target::lanes(Target::less(Target::broadcast(kThresholds.outside[k]), sum));
                for (unsigned lane = 0; lane < kLanes; ++lane) {
                    if ((leaving >> lane) & 1u)
                        result[lane] = ((escaped >> lane) & 1u) ? k : kUnsure;
                }
                active = going;
                if (active == 0)
                    break;
            }
            step(orbit, imSquared, sum, k);
            if (k == kLockStepTests) {
                handOver(active, orbit, k + 1, index, survivorsEnd);
                break;
            }
        }
    }

    static void handOver(unsigned lanes, const Orbit& orbit, int iterations, std::size_t index, Survivor*& survivorsEnd)
    {
        alignas(32) double re[kLanes], im[kLanes], d[kLanes], cr[kLanes], ci[kLanes], e[kLanes];
        Target::store(re, orbit.zRe);
        Target::store(im, orbit.zIm);
        Target::store(d, orbit.distance);
        Target::store(cr, orbit.cRe);
        Target::store(ci, orbit.cIm);
        Target::store(e, orbit.error);
        for (unsigned lane = 0; lane < kLanes; ++lane) {
            if ((lanes >> lane) & 1u)
                *survivorsEnd++ = Survivor { re[lane], im[lane], d[lane], cr[lane], ci[lane], e[lane], static_cast<double>(iterations), index + lane };
        }
    }

    static void storeCounts(std::uint8_t* counts, const double* result)
    {
        for (std::size_t lane = 0; lane < kLanes; ++lane)
            counts[lane] = static_cast<std::uint8_t>(result[lane]);
    }

    // Four orbits of the survivors' loop; a lane whose orbit ends takes the
    // next survivor.
    struct Lanes {
        V zRe;
        V zIm;
        V distance;
        V cRe;
        V cIm;
        V error;
        V iterations;
        std::size_t index[kLanes];
        unsigned live;
    };

    // Runs the survivors on two sets of lanes at once, so that one set's
    // dependency chain hides the other's.
    static void finishSurvivors(const Survivor* next, const Survivor* end, std::uint8_t* counts)
    {
        Lanes first {};
        Lanes second {};
        refill(first, 0u, Target::broadcast(0.0), Target::broadcast(0.0), Target::broadcast(0.0), next, end, counts);
        refill(second, 0u, Target::broadcast(0.0), Target::broadcast(0.0), Target::broadcast(0.0), next, end, counts);
        while ((first.live | second.live) != 0) {
            advance(first, next, end, counts);
            advance(second, next, end, counts);
        }
    }

    [[gnu::always_inline]] static void advance(Lanes& lanes, const Survivor*& next, const Survivor* end, std::uint8_t* counts)
    {
        const V imSquared = lanes.zIm * lanes.zIm;
        const V sum = Target::mulAdd(lanes.zRe, lanes.zRe, imSquared);
        const V bound = lanes.distance * Target::mulAdd(Target::broadcast(kA), sum, Target::broadcast(kB));
        const V limit = Target::broadcast(kLastStep) - lanes.iterations;
        const unsigned going = positiveLanes(Target::min(goesOn(sum, lanes.distance, lanes.distance * Target::broadcast(kBelowLimit)), limit)) & lanes.live;
        if (going != lanes.live) {
            refill(lanes, lanes.live & ~going, sum, bound, limit, next, end, counts);
            return;
        }
        const V nextRe = Target::mulAdd(lanes.zRe, lanes.zRe, lanes.cRe - imSquared);
        lanes.zIm = Target::mulAdd(lanes.zRe + lanes.zRe, lanes.zIm, lanes.cIm);
        lanes.zRe = nextRe;
        lanes.distance = bound + lanes.error;
        lanes.iterations = lanes.iterations + Target::broadcast(1.0);
    }

    // Writes the counts of the lanes that end and gives them new points,
    // blended in lane by lane so that the other lanes stay in registers. The
    // lanes that go on are tested again on the next round, as they are.
    [[gnu::always_inline]] static void refill(Lanes& lanes, unsigned ending, V sum, V bound, V limit, const Survivor*& next, const Survivor* end, std::uint8_t* counts)
    {
        if (ending != 0) {
            // At the limit the count is final whatever the test says.
            const unsigned settled = positiveLanes(escapes(sum, lanes.distance, bound)) | ~positiveLanes(limit);
            alignas(32) double k[kLanes];
            Target::store(k, lanes.iterations);
            for (unsigned lane = 0; lane < kLanes; ++lane) {
                const unsigned bit = 1u << lane;
                if ((ending & bit) != 0)
                    counts[lanes.index[lane]] = (settled & bit) != 0 ? static_cast<std::uint8_t>(k[lane]) : kUnsure;
            }
            lanes.live &= ~ending;
        }
        // A lane left idle is never read again.
        for (unsigned idle = kAllLanes & ~lanes.live; idle != 0 && next != end; idle &= idle - 1) {
            const auto lane = static_cast<unsigned>(__builtin_ctz(idle));
            const V mask = Target::lane(lane);
            lanes.zRe = Target::select(mask, Target::broadcast(next->zRe), lanes.zRe);
            lanes.zIm = Target::select(mask, Target::broadcast(next->zIm), lanes.zIm);
            lanes.distance = Target::select(mask, Target::broadcast(next->distance), lanes.distance);
            lanes.cRe = Target::select(mask, Target::broadcast(next->cRe), lanes.cRe);
            lanes.cIm = Target::select(mask, Target::broadcast(next->cIm), lanes.cIm);
            lanes.error = Target::select(mask, Target::broadcast(next->stepError), lanes.error);
            lanes.iterations = Target::select(mask, Target::broadcast(next->iterations), lanes.iterations);
            lanes.index[lane] = next->index;
            lanes.live |= 1u << lane;
            ++next;
        }
    }
};

}
