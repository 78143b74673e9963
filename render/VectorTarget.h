#pragma once

#include "VectorKernel.h"

#include <concepts>
#include <cstddef>
#include <cstdint>

namespace mandelbrot::vector_kernel {

// What a vector kernel's Target supplies to the body they all share
// (VectorKernelBody.h): a vector V of kLanes doubles with its arithmetic,
// a Mask of lanes, and the operations between them. Every operation acts
// lane by lane with double's own rounding to nearest; mulAdd and
// squareExcess may fuse. A mask is a vector (four lanes, FourLanes) or a
// mask register (AVX-512); "bits" are one bit per lane, lane 0 lowest.
// clang-format 14 cannot lay out requires-expressions and clauses.
// clang-format off
template <typename T>
concept VectorTarget = requires(
    typename T::V v, typename T::Mask mask, double value, const double* in, double* out, unsigned bits,
    std::uint8_t* counts) {
    // The number of lanes, a divisor of the widest kernel's so that rows
    // pad to whole vectors.
    { T::kLanes } -> std::convertible_to<std::size_t>;
    requires T::kLanes > 0 && kWidestLanes % T::kLanes == 0;
    // Whether lock-step retires lanes with mask operations rather than a
    // branch as each lane ends; and how many tests lock-step runs.
    { T::kRetiresWithoutBranches } -> std::convertible_to<bool>;
    { T::kLockStepTests } -> std::convertible_to<int>;

    // Vectors of doubles.
    { v + v } -> std::same_as<typename T::V>;
    { v - v } -> std::same_as<typename T::V>;
    { v * v } -> std::same_as<typename T::V>;
    { T::broadcast(value) } -> std::same_as<typename T::V>;
    { T::load(in) } -> std::same_as<typename T::V>;
    T::store(out, v);
    { T::laneNumbers() } -> std::same_as<typename T::V>; // 0, 1, 2...
    { T::mulAdd(v, v, v) } -> std::same_as<typename T::V>; // a b + c
    { T::squareExcess(v, v) } -> std::same_as<typename T::V>; // h h - bound
    { T::abs(v) } -> std::same_as<typename T::V>;
    { T::min(v, v) } -> std::same_as<typename T::V>; // as x86's minimum: b where either is not a number
    { T::addWhere(mask, v, v) } -> std::same_as<typename T::V>; // a + b in the masked lanes, a elsewhere

    // Masks of lanes.
    { T::positive(v) } -> std::same_as<typename T::Mask>;
    { T::less(v, v) } -> std::same_as<typename T::Mask>;
    { T::allLanes() } -> std::same_as<typename T::Mask>;
    { T::noLanes() } -> std::same_as<typename T::Mask>;
    { T::bitAnd(mask, mask) } -> std::same_as<typename T::Mask>;
    { T::bitOr(mask, mask) } -> std::same_as<typename T::Mask>;
    { T::bitAndNot(mask, mask) } -> std::same_as<typename T::Mask>; // ~first & second
    { T::select(mask, v, v) } -> std::same_as<typename T::V>; // the first where the mask is set
    { T::lanes(mask) } -> std::same_as<unsigned>;
    { T::maskFromBits(bits) } -> std::same_as<typename T::Mask>;

    // Lanes to and from the survivors' table: compressStore writes the
    // masked lanes in order from out on (it may write a whole vector);
    // expand gives the masked lanes the next values from in (it may read a
    // whole vector). The mask and its bits name the same lanes.
    T::compressStore(out, mask, bits, v);
    { T::expand(v, mask, bits, in) } -> std::same_as<typename T::V>;
    // Each lane's count, a whole number up to 255, as bytes.
    T::storeCounts(counts, v);
};
// clang-format on

}
