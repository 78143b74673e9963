#pragma once

#include "PictureDefinition.h"
#include "SetInterior.h"
#include "VectorKernel.h"
#include "VectorTarget.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// The body of every vector kernel, written once over a Target that supplies
// a vector of kLanes doubles, a mask of lanes and their operations: four
// lanes with masks held in vectors (AVX2, SSE2, NEON) or eight with mask
// registers (AVX-512). Each kernel's source file instantiates it with a
// Target of its own in an anonymous namespace, so that the code built for
// one instruction set never stands in for another's at link time:
// everything here is a member of the template.
//
// Each orbit runs in double, a vector's worth of neighbouring points in
// lock-step, beside a bound s on the squared distance between the double
// orbit v and the exact one w (sums rounded to a 64-bit significand, stores
// to double). One test per iteration says whether the exact escape test
// surely passes, surely fails, or cannot be decided here; an undecided point
// is left to the exact arithmetic.
//
// Why it holds, with u = 2^-53, r = |v - w| and S the computed |v|^2:
//  - both orbits start at z = c after their first iteration, exactly, so
//    s = 0 there;
//  - a step from v, w gives v' - w' = (v - w)(v + w) + e, where e gathers
//    the roundings of both sides. A step is taken only where S < 16 and the
//    exact side's sum T < 16, so every part of z is below 4.0001 and, in
//    either form the kernels compute the step, |e| <= 2^-46 <= E =
//    2^-46 (1 + |Re c| + |Im c|): fused, |Re e| <= 64.04 u and |Im e| <=
//    32.02 u (proof/step-fused.g); with separate roundings, 80.04 u and
//    48.02 u (proof/step-separate.g);
//  - |v' - w'| <= r (2|v| + r) + E, and squaring with
//    (a + b)^2 <= (1 + t) a^2 + (1 + 1/t) b^2, t = 2^-8, and r^2 <= s <= m:
//        r'^2 <= s [(1 + t)^2 4|v|^2 + (1 + t)(1 + 1/t) m] + (1 + 1/t) E^2,
//    so s' = s P + F with P = A S + B bounds r'^2 when A, B and F carry
//    those factors, the (1 + 2^-51.9) between |v|^2 and S, and the (1 - u)^4
//    of their own roundings (all terms are positive; a fused multiply-add
//    only rounds less);
//  - the same Q = s P bounds (1 + t) r^2 (2|v| + r)^2, so it also serves the
//    test: |T - S| <= r (2|v| + r) + 2^-51.8 S + 2^-60 (proof/test-spread.g),
//    from |S - |v|^2| <= 2^-51.9 |v|^2 (proof/sums-double.g),
//    |T - |w|^2| <= 2^-62.9 |w|^2 (proof/sum-extended.g) and
//    ||w|^2 - |v|^2| <= r (2|v| + r);
//  - "surely passes": h = L - (1 + k) S > 0, h^2 > Q and s < m, with
//    k = 2^-49 and L = 16 - 2^-46. Then 16 - S, which is h + k S + 2^-46
//    less the under 2^-47.9 that h's own roundings can add
//    (proof/threshold-inside.g), exceeds
//    sqrt(Q) (1 - u) + k S + 2^-46.6, hence |T - S|, hence T < 16;
//  - "surely fails": h = (1 - k) S - L' > 0, h^2 > Q and s < m, with
//    L' = 16 + 2^-46; h's roundings add at most 2^-51.9 S
//    (proof/threshold-outside.g), and k S less
//    that still exceeds 2^-51.8 S, so S - 16 > |T - S| and T > 16;
//  - comparisons of computed values are exact, and h^2 > Q is decided
//    either from the fused h h - Q, whose sign is exact, or from a rounded
//    h h, within the (1 - u) above;
//  - A, B and F carry a factor 1 + 2^-49 where 1 + 2^-50.3 is needed, so
//    that rounding the constants themselves is covered too.
// Lock-step first tries a cheaper test that needs no bound of its own:
//  - a point still going after its first test has |c| < 4.0001, so its
//    E < E* = 6.66 * 2^-46 whatever c is (proof/step-error-largest.g);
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
// constant term. Everything above holds lane by lane: every lane takes the
// same sequence of double operations, rounded to nearest, whatever the
// number of lanes or the form of the masks, and a mask only chooses which
// lanes' results are kept. The drawing sets round-to-nearest and turns
// flushing to zero off (FloatingPointSettings.h) before a kernel runs, and
// again after each row the canvas has had. Gappa checks every rounding bound
// above from the scripts in proof/ (u = 2^-53; each script says what it
// takes and proves, and two negative controls, goals tightened past the
// truth, must fail); the exhaustive check against the exact model is what
// makes the proof count.
// A point and its mirror in the real axis take the same steps with Im z and
// Im c negated, and so the same decisions (GridMirror.h).
namespace mandelbrot::vector_kernel {

template <VectorTarget Target>
class KernelBody {
public:
    static void count(const Chunk& chunk)
    {
        Queue queue { chunk.survivors, chunk.survivorStride, 0, 0 };
        for (std::size_t row = 0; row < chunk.rowCount; ++row) {
            const double cIm = chunk.rows[row];
            // The main cardioid and the period-2 disc lie within |Im c| < 0.65.
            const bool mayHoldInterior = cIm > -kInteriorReach && cIm < kInteriorReach;
            const std::size_t first = row * chunk.paddedColumns;
            std::uint8_t* counts = chunk.counts + first;
            for (std::size_t column = 0; column < chunk.paddedColumns; column += kLanes)
                lockStep(chunk.columns + column, cIm, mayHoldInterior, counts + column, first + column, queue);
        }
        finishSurvivors(queue, chunk.counts);
    }

private:
    using V = typename Target::V;
    using Mask = typename Target::Mask;

    static constexpr std::size_t kLanes = Target::kLanes;
    static_assert(kWidestLanes % kLanes == 0);
    static constexpr unsigned kAllLanes = (1u << kLanes) - 1;

    // The survivors' table, filled by lock-step and emptied in order by the
    // survivors' loop.
    struct Queue {
        double* table;
        std::size_t stride;
        std::size_t next;
        std::size_t end;

        double* field(SurvivorField f, std::size_t n) const { return table + f * stride + n; }
    };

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
    // handed to the survivors' loop (the Target's choice: fewer where a
    // lane's end costs no branch but every lane runs until the last one ends).
    static constexpr int kLockStepTests = Target::kLockStepTests;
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
            const double stepError
                = (1.0 + kLargestStepError * 0x1p46) * (1.0 + kLargestStepError * 0x1p46) * kStepErrorScale;
            double tracked = squaredDistance[kTrackFrom];
            for (int k = kTrackFrom; k <= kLockStepTests; ++k) {
                tracked = (tracked * kBelowLimit + stepError) * (1.0 + 0x1p-50);
                largestTracked = tracked > largestTracked ? tracked : largestTracked;
            }
        }
    };
    static constexpr Thresholds kThresholds {};
    static_assert(kLockStepTests > kTrackFrom);
    // The proof's constants: parts below 4.0001 from sums below 16, and
    // lock-step, which does not count against the limit, ending before it.
    static_assert(mandelbrot::kEscapeLimit == 16, "the rounding bounds in proof/ take every part below 4.0001");
    static_assert(kLockStepTests < kIterationLimit, "lock-step's tests must all come before the iteration limit");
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
        return Target::min(
            Target::min(inside, Target::squareExcess(inside, bound)), Target::broadcast(kMaxDistance) - distance);
    }

    // Positive in every lane whose exact test surely fails.
    [[gnu::always_inline]] static V escapes(V sum, V distance, V bound)
    {
        const V outside = Target::mulAdd(Target::broadcast(kNarrow), sum, Target::broadcast(-kOutsideLimit));
        return Target::min(
            Target::min(outside, Target::squareExcess(outside, bound)), Target::broadcast(kMaxDistance) - distance);
    }

    // The scalar kernel's test for points deep inside the main cardioid or
    // the period-2 disc (SetInterior.h), a vector at a time.
    [[gnu::always_inline]] static Mask interiorLanes(V cRe, double cIm)
    {
        const V imSquared = Target::broadcast(cIm * cIm);
        const V fromCusp = cRe - Target::broadcast(set_interior::kCardioidCusp);
        const V q = fromCusp * fromCusp + imSquared;
        const V cardioid
            = (imSquared * Target::broadcast(0.25) - Target::broadcast(set_interior::kMargin)) - q * (q + fromCusp);
        const V fromCentre = cRe - Target::broadcast(set_interior::kDiscCentre);
        const V disc = Target::broadcast(set_interior::kDiscRadiusSquared - set_interior::kMargin)
            - (fromCentre * fromCentre + imSquared);
        return Target::bitOr(Target::positive(cardioid), Target::positive(disc));
    }

    // A vector of neighbouring points for their first few tests, with an
    // early end once all are decided; neighbours mostly share their fate.
    // Where the Target's masks are cheap, lanes are retired without a branch
    // of their own, so that only the end of the loop depends on the data;
    // elsewhere a branch is taken as a lane ends. Inline: it runs once for
    // every vector of points, most of which end at their first test.
    [[gnu::always_inline]] static void lockStep(const double* columns, double imaginary, bool mayHoldInterior,
        std::uint8_t* counts, std::size_t index, Queue& queue)
    {
        const V cRe = Target::load(columns);
        const Mask interior = mayHoldInterior ? interiorLanes(cRe, imaginary) : Target::noLanes();
        const unsigned interiorBits = Target::lanes(interior);
        if (interiorBits == kAllLanes) {
            for (std::size_t lane = 0; lane < kLanes; ++lane)
                counts[lane] = static_cast<std::uint8_t>(kIterationLimit);
            return;
        }
        const V cIm = Target::broadcast(imaginary);
        const Orbit start { cRe, cIm, cRe, cIm, Target::broadcast(0.0), Target::broadcast(0.0) };
        if constexpr (Target::kRetiresWithoutBranches)
            Target::storeCounts(counts, retireWithoutBranches(start, interior, index, queue));
        else
            Target::storeCounts(counts, retireOnBranches(start, kAllLanes & ~interiorBits, index, queue));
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
            // Most orbits end before the bound is carried, so its step
            // error waits until it is.
            if (k == kTrackFrom) {
                orbit.distance = Target::broadcast(kThresholds.squaredDistance[kTrackFrom]);
                orbit.error = stepError(orbit.cRe, orbit.cIm);
            }
            orbit.distance = Target::mulAdd(
                orbit.distance, Target::mulAdd(Target::broadcast(kA), sum, Target::broadcast(kB)), orbit.error);
        }
        const V nextRe = Target::mulAdd(orbit.zRe, orbit.zRe, orbit.cRe - imSquared);
        orbit.zIm = Target::mulAdd(orbit.zRe + orbit.zRe, orbit.zIm, orbit.cIm);
        orbit.zRe = nextRe;
    }

    // Lanes leave on lock-step's thresholds alone; one between them is left
    // to the exact arithmetic. Gives each lane's count.
    static V retireWithoutBranches(Orbit orbit, Mask interior, std::size_t index, Queue& queue)
    {
        Mask active = Target::bitAndNot(interior, Target::allLanes());
        // The count of a lane that ends at test k, or the limit.
        V counted = Target::select(interior, Target::broadcast(kIterationLimit), Target::broadcast(1.0));
        Mask unsure = Target::noLanes();
        for (int k = 1;; ++k) {
            const V imSquared = orbit.zIm * orbit.zIm;
            const V sum = Target::mulAdd(orbit.zRe, orbit.zRe, imSquared);
            const Mask goingOn = Target::less(sum, Target::broadcast(kThresholds.inside[k]));
            const Mask leaving = Target::bitAndNot(goingOn, active);
            unsure = Target::bitOr(
                unsure, Target::bitAndNot(Target::less(Target::broadcast(kThresholds.outside[k]), sum), leaving));
            active = Target::bitAnd(active, goingOn);
            counted = Target::addWhere(active, counted, Target::broadcast(1.0));
            const unsigned lanes = Target::lanes(active);
            if (lanes == 0)
                break;
            step(orbit, imSquared, sum, k);
            if (k == kLockStepTests) {
                handOver(active, lanes, orbit, k + 1, index, queue);
                break;
            }
        }
        return Target::select(unsure, Target::broadcast(kUnsure), counted);
    }

    // The same decisions, with a branch as lanes end.
    static V retireOnBranches(Orbit orbit, unsigned active, std::size_t index, Queue& queue)
    {
        alignas(64) double result[kLanes];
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
                handOver(Target::maskFromBits(active), active, orbit, k + 1, index, queue);
                break;
            }
        }
        return Target::load(result);
    }

    // Appends the lanes still going to the survivors' table.
    static void handOver(Mask mask, unsigned lanes, const Orbit& orbit, int iterations, std::size_t index, Queue& queue)
    {
        const std::size_t at = queue.end;
        const V indices = Target::broadcast(static_cast<double>(index)) + Target::laneNumbers();
        Target::compressStore(queue.field(kZRe, at), mask, lanes, orbit.zRe);
        Target::compressStore(queue.field(kZIm, at), mask, lanes, orbit.zIm);
        Target::compressStore(queue.field(kDistance, at), mask, lanes, orbit.distance);
        Target::compressStore(queue.field(kCRe, at), mask, lanes, orbit.cRe);
        Target::compressStore(queue.field(kCIm, at), mask, lanes, orbit.cIm);
        Target::compressStore(queue.field(kStepError, at), mask, lanes, orbit.error);
        Target::compressStore(queue.field(kIterations, at), mask, lanes, Target::broadcast(iterations));
        Target::compressStore(queue.field(kIndex, at), mask, lanes, indices);
        queue.end = at + laneCount(lanes);
    }

    // A set of orbits of the survivors' loop; a lane whose orbit ends takes
    // the next survivor.
    struct Lanes {
        V zRe;
        V zIm;
        V distance;
        V cRe;
        V cIm;
        V error;
        V iterations;
        V index;
        unsigned live;
    };

    // Runs the survivors on two sets of lanes at once, so that one set's
    // dependency chain hides the other's.
    static void finishSurvivors(Queue& queue, std::uint8_t* counts)
    {
        Lanes first {};
        Lanes second {};
        refill(first, 0u, Target::broadcast(0.0), Target::broadcast(0.0), Target::broadcast(0.0), queue, counts);
        refill(second, 0u, Target::broadcast(0.0), Target::broadcast(0.0), Target::broadcast(0.0), queue, counts);
        while ((first.live | second.live) != 0) {
            advance(first, queue, counts);
            advance(second, queue, counts);
        }
    }

    [[gnu::always_inline]] static void advance(Lanes& lanes, Queue& queue, std::uint8_t* counts)
    {
        const V imSquared = lanes.zIm * lanes.zIm;
        const V sum = Target::mulAdd(lanes.zRe, lanes.zRe, imSquared);
        const V bound = lanes.distance * Target::mulAdd(Target::broadcast(kA), sum, Target::broadcast(kB));
        const V limit = Target::broadcast(kLastStep) - lanes.iterations;
        const unsigned going = positiveLanes(Target::min(
                                   goesOn(sum, lanes.distance, lanes.distance * Target::broadcast(kBelowLimit)), limit))
            & lanes.live;
        if (going != lanes.live) {
            refill(lanes, lanes.live & ~going, sum, bound, limit, queue, counts);
            return;
        }
        const V nextRe = Target::mulAdd(lanes.zRe, lanes.zRe, lanes.cRe - imSquared);
        lanes.zIm = Target::mulAdd(lanes.zRe + lanes.zRe, lanes.zIm, lanes.cIm);
        lanes.zRe = nextRe;
        lanes.distance = bound + lanes.error;
        lanes.iterations = lanes.iterations + Target::broadcast(1.0);
    }

    // The number of lanes set in bits; a table for four lanes, where the
    // processor may lack a population count of its own.
    static std::size_t laneCount(unsigned bits)
    {
        if constexpr (kLanes == 4) {
            constexpr std::uint8_t kCounts[16] { 0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4 };
            return kCounts[bits];
        } else {
            return static_cast<std::size_t>(__builtin_popcount(bits));
        }
    }

    // The lowest count of the lanes set in bits.
    static unsigned lowestLanes(unsigned bits, std::size_t count)
    {
        unsigned kept = 0;
        for (; bits != 0 && count != 0; bits &= bits - 1, --count)
            kept |= bits & -bits;
        return kept;
    }

    // Writes the counts of the lanes that end and gives the idle lanes the
    // next survivors, so that the other lanes stay in registers. The lanes
    // that go on are tested again on the next round, as they are.
    [[gnu::always_inline]] static void refill(
        Lanes& lanes, unsigned ending, V sum, V bound, V limit, Queue& queue, std::uint8_t* counts)
    {
        if (ending != 0) {
            // At the limit the count is final whatever the test says.
            const unsigned settled = positiveLanes(escapes(sum, lanes.distance, bound)) | ~positiveLanes(limit);
            alignas(64) double k[kLanes];
            alignas(64) double index[kLanes];
            Target::store(k, lanes.iterations);
            Target::store(index, lanes.index);
            for (unsigned bits = ending; bits != 0; bits &= bits - 1) {
                const auto lane = static_cast<unsigned>(__builtin_ctz(bits));
                const auto at = static_cast<std::size_t>(index[lane]);
                counts[at] = ((settled >> lane) & 1u) != 0 ? static_cast<std::uint8_t>(k[lane]) : kUnsure;
            }
            lanes.live &= ~ending;
        }
        // A lane left idle is never read again.
        const unsigned idle = kAllLanes & ~lanes.live;
        if (idle == 0 || queue.next == queue.end)
            return;
        const unsigned taken = lowestLanes(idle, queue.end - queue.next);
        const Mask mask = Target::maskFromBits(taken);
        const std::size_t at = queue.next;
        lanes.zRe = Target::expand(lanes.zRe, mask, taken, queue.field(kZRe, at));
        lanes.zIm = Target::expand(lanes.zIm, mask, taken, queue.field(kZIm, at));
        lanes.distance = Target::expand(lanes.distance, mask, taken, queue.field(kDistance, at));
        lanes.cRe = Target::expand(lanes.cRe, mask, taken, queue.field(kCRe, at));
        lanes.cIm = Target::expand(lanes.cIm, mask, taken, queue.field(kCIm, at));
        lanes.error = Target::expand(lanes.error, mask, taken, queue.field(kStepError, at));
        lanes.iterations = Target::expand(lanes.iterations, mask, taken, queue.field(kIterations, at));
        lanes.index = Target::expand(lanes.index, mask, taken, queue.field(kIndex, at));
        lanes.live |= taken;
        queue.next = at + laneCount(taken);
    }
};

// What the four-lane Targets share: their masks are vectors with every bit
// set in a lane where a condition holds, and lanes move to and from the
// survivors' table one at a time. A Target derives from FourLanes<Target>.
template <typename Self>
struct FourLanes {
    static constexpr std::size_t kLanes = 4;

    static auto noLanes() { return Self::broadcast(0.0); }

    static auto maskFromBits(unsigned lanes)
    {
        auto mask = noLanes();
        for (; lanes != 0; lanes &= lanes - 1)
            mask = Self::bitOr(mask, Self::lane(static_cast<unsigned>(__builtin_ctz(lanes))));
        return mask;
    }

    template <typename V>
    static V addWhere(V mask, V a, V b)
    {
        return a + Self::bitAnd(mask, b);
    }

    static auto laneNumbers()
    {
        alignas(32) static constexpr double kNumbers[kLanes] { 0.0, 1.0, 2.0, 3.0 };
        return Self::load(kNumbers);
    }

    template <typename V>
    static void compressStore(double* out, V, unsigned lanes, V v)
    {
        alignas(32) double values[kLanes];
        Self::store(values, v);
        for (; lanes != 0; lanes &= lanes - 1)
            *out++ = values[__builtin_ctz(lanes)];
    }

    // Blended in lane by lane, so that the other lanes stay in registers.
    template <typename V>
    static V expand(V old, V, unsigned lanes, const double* in)
    {
        for (; lanes != 0; lanes &= lanes - 1)
            old = Self::select(Self::lane(static_cast<unsigned>(__builtin_ctz(lanes))), Self::broadcast(*in++), old);
        return old;
    }

    template <typename V>
    static void storeCounts(std::uint8_t* counts, V v)
    {
        alignas(32) double values[kLanes];
        Self::store(values, v);
        for (std::size_t lane = 0; lane < kLanes; ++lane)
            counts[lane] = static_cast<std::uint8_t>(values[lane]);
    }
};

}
