#pragma once

#include <concepts>
#include <cstdint>

namespace mandelbrot {

// What the exact orbit needs of an arithmetic: an extended type whose
// products and sums round to a 64-bit significand, a stored type holding
// values rounded to double, and the conversions between them.
// clang-format 14 cannot lay out requires-expressions and clauses.
// clang-format off
template <typename A>
concept ExactArithmetic = requires(
    typename A::Extended extended, typename A::Stored stored, std::int32_t integer, double value) {
    { A::kScale } -> std::convertible_to<typename A::Extended>;
    { A::kEscapeLimit } -> std::convertible_to<typename A::Extended>;
    { A::fromInt(integer) } -> std::same_as<typename A::Extended>;
    { A::fromDouble(value) } -> std::same_as<typename A::Stored>;
    { A::toDouble(stored) } -> std::same_as<double>;
    { A::widen(stored) } -> std::same_as<typename A::Extended>;
    { A::store(extended) } -> std::same_as<typename A::Stored>;
    { A::doubled(extended) } -> std::same_as<typename A::Extended>;
    { extended * extended } -> std::same_as<typename A::Extended>;
    { extended + extended } -> std::same_as<typename A::Extended>;
    { extended - extended } -> std::same_as<typename A::Extended>;
    { extended < extended } -> std::same_as<bool>;
};
// clang-format on

}
