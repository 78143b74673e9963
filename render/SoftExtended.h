#pragma once

#include "BitCast.h"

#include <cstdint>
#include <utility>

namespace mandelbrot {

// A binary floating-point number with a 64-bit significand, rounded to nearest
// with ties to even after every operation: the x87 extended format's
// arithmetic, done on integers so that it gives the same bits on every
// compiler and processor. Its exponent range is wider than any value the
// renderer meets, so there is no overflow, underflow or subnormal to model.
class SoftExtended {
public:
    constexpr SoftExtended() = default;

    static constexpr SoftExtended fromInt(std::int32_t value);
    static constexpr SoftExtended fromDouble(double value);
    // The value is significand * 2^(exponent - 63); the significand has its top
    // bit set. Used for constants such as the nearest value to 0.005.
    static constexpr SoftExtended fromParts(bool negative, std::uint64_t significand, std::int32_t exponent)
    {
        return SoftExtended(negative, significand, exponent);
    }
    // The value nearest to 1 / divisor, for a divisor of at least 1.
    static constexpr SoftExtended reciprocal(std::uint32_t divisor);

    // Exact when the value is a double, as every stored value is.
    constexpr double toDouble() const;
    // The value rounded to the 53-bit significand of a double, still held here.
    constexpr SoftExtended roundedToDouble() const;
    constexpr SoftExtended twice() const;

    constexpr bool isZero() const { return m_significand == 0; }
    constexpr bool isNegative() const { return m_negative; }
    constexpr std::uint64_t significand() const { return m_significand; }
    constexpr std::int32_t exponent() const { return m_exponent; }

    constexpr SoftExtended operator-() const { return SoftExtended(!m_negative, m_significand, m_exponent); }
    friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) { return a + -b; }
    friend constexpr bool operator<(SoftExtended a, SoftExtended b);
    friend constexpr bool operator==(SoftExtended a, SoftExtended b) = default;

private:
    static constexpr std::uint64_t kTopBit = std::uint64_t { 1 } << 63;
    static constexpr int kDoubleFractionBits = 52;
    static constexpr int kDoubleExponentBias = 1023;
    static constexpr int kDroppedByDouble = 64 - 53;

    constexpr SoftExtended(bool negative, std::uint64_t significand, std::int32_t exponent)
        : m_significand(significand)
        , m_exponent(exponent)
        , m_negative(negative && significand != 0)
    {
    }

    // Rounds significand:rest, where rest holds the bits below the last kept
    // one (bit 63 of rest is worth half a unit), to nearest, ties to even.
    static constexpr SoftExtended rounded(
        bool negative, std::uint64_t significand, std::uint64_t rest, std::int32_t exponent)
    {
        const bool up = rest > kTopBit || (rest == kTopBit && (significand & 1) != 0);
        significand += up ? 1 : 0;
        if (significand == 0) // carried out of the top bit
            return SoftExtended(negative, kTopBit, exponent + 1);
        return SoftExtended(negative, significand, exponent);
    }

    constexpr bool magnitudeBelow(SoftExtended other) const
    {
        if (isZero() || other.isZero())
            return !other.isZero() && isZero();
        if (m_exponent != other.m_exponent)
            return m_exponent < other.m_exponent;
        return m_significand < other.m_significand;
    }

    std::uint64_t m_significand { 0 };
    std::int32_t m_exponent { 0 };
    bool m_negative { false };
};

namespace soft_extended_detail {

struct Wide {
    std::uint64_t high { 0 };
    std::uint64_t low { 0 };
};

constexpr Wide multiplyWide(std::uint64_t a, std::uint64_t b)
{
#if defined(__SIZEOF_INT128__) && !defined(MANDELBROT_NO_INT128)
    __extension__ using U128 = unsigned __int128;
    const U128 product = static_cast<U128>(a) * b;
    return { static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product) };
#else
    // Schoolbook multiplication on 32-bit halves, for compilers without a
    // 128-bit integer type.
    constexpr std::uint64_t kLowHalf = 0xffffffffu;
    const std::uint64_t aLow = a & kLowHalf, aHigh = a >> 32;
    const std::uint64_t bLow = b & kLowHalf, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t highHigh = aHigh * bHigh;
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & kLowHalf) + (highLow & kLowHalf);
    return { highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32), (middle << 32) | (lowLow & kLowHalf) };
#endif
}

// significand:0 shifted right by distance, with every bit shifted out of the
// low word folded into its lowest bit so that rounding still sees it.
constexpr Wide shiftRightSticky(std::uint64_t significand, std::uint32_t distance)
{
    if (distance == 0)
        return { significand, 0 };
    if (distance < 64)
        return { significand >> distance, significand << (64 - distance) };
    if (distance == 64)
        return { 0, significand };
    if (distance < 128) {
        const bool lost = (significand << (128 - distance)) != 0;
        return { 0, (significand >> (distance - 64)) | (lost ? 1u : 0u) };
    }
    return { 0, 1 };
}

}

constexpr SoftExtended SoftExtended::fromInt(std::int32_t value)
{
    if (value == 0)
        return {};
    const bool negative = value < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
                                             : static_cast<std::uint64_t>(value);
    const int leadingZeros = std::countl_zero(magnitude);
    return SoftExtended(negative, magnitude << leadingZeros, 63 - leadingZeros);
}

constexpr SoftExtended SoftExtended::fromDouble(double value)
{
    const auto bits = BitCast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto biasedExponent = static_cast<std::int32_t>((bits >> kDoubleFractionBits) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t { 1 } << kDoubleFractionBits) - 1);
    if (biasedExponent == 0) {
        if (fraction == 0)
            return {};
        const int leadingZeros = std::countl_zero(fraction);
        return SoftExtended(
            negative, fraction << leadingZeros, 1 - kDoubleExponentBias - kDoubleFractionBits + 63 - leadingZeros);
    }
    return SoftExtended(negative, kTopBit | (fraction << kDroppedByDouble), biasedExponent - kDoubleExponentBias);
}

constexpr SoftExtended SoftExtended::reciprocal(std::uint32_t divisor)
{
    // Long division of 1 by divisor, one quotient bit at a time: first the
    // exponent that brings the quotient into [1, 2), then 64 bits, then the
    // remainder decides the rounding.
    std::uint64_t remainder = 1;
    std::int32_t exponent = 0;
    while (remainder < divisor) {
        remainder <<= 1;
        --exponent;
    }
    std::uint64_t significand = 0;
    for (int bit = 0; bit < 64; ++bit) {
        significand <<= 1;
        if (remainder >= divisor) {
            significand |= 1;
            remainder -= divisor;
        }
        remainder <<= 1;
    }
    // The rest of the quotient is remainder / divisor in units of the last
    // bit kept: over a half rounds up, exactly a half is a tie.
    const std::uint64_t rest = remainder == 0 ? 0
        : remainder == divisor                ? kTopBit
        : remainder > divisor                 ? kTopBit | 1
                                              : 1;
    return rounded(false, significand, rest, exponent);
}

constexpr double SoftExtended::toDouble() const
{
    const SoftExtended value = roundedToDouble();
    if (value.isZero())
        return 0.0;
    const std::uint64_t sign = value.m_negative ? kTopBit : 0;
    const int biased = value.m_exponent + kDoubleExponentBias;
    const auto biasedExponent = static_cast<std::uint64_t>(biased);
    const std::uint64_t fraction = (value.m_significand & ~kTopBit) >> kDroppedByDouble;
    return BitCast<double>(sign | (biasedExponent << kDoubleFractionBits) | fraction);
}

constexpr SoftExtended SoftExtended::roundedToDouble() const
{
    const std::uint64_t rest = m_significand << (64 - kDroppedByDouble);
    const SoftExtended kept = rounded(m_negative, m_significand >> kDroppedByDouble, rest, m_exponent);
    if (kept.isZero())
        return kept;
    // rounded() worked on the 53 kept bits; put them back at the top.
    constexpr std::uint64_t kCarried = std::uint64_t { 1 } << 53;
    if (kept.m_significand == kCarried)
        return SoftExtended(m_negative, kTopBit, m_exponent + 1);
    return SoftExtended(m_negative, kept.m_significand << kDroppedByDouble, m_exponent);
}

constexpr SoftExtended SoftExtended::twice() const
{
    return isZero() ? *this : SoftExtended(m_negative, m_significand, m_exponent + 1);
}

constexpr SoftExtended operator*(SoftExtended a, SoftExtended b)
{
    if (a.isZero() || b.isZero())
        return {};
    const bool negative = a.m_negative != b.m_negative;
    const std::int32_t exponent = a.m_exponent + b.m_exponent;
    // Both significands lie in [2^63, 2^64), so the product lies in [2^126, 2^128).
    const auto product = soft_extended_detail::multiplyWide(a.m_significand, b.m_significand);
    if ((product.high & SoftExtended::kTopBit) != 0)
        return SoftExtended::rounded(negative, product.high, product.low, exponent + 1);
    return SoftExtended::rounded(negative, (product.high << 1) | (product.low >> 63), product.low << 1, exponent);
}

constexpr SoftExtended operator+(SoftExtended a, SoftExtended b)
{
    if (b.isZero())
        return a;
    if (a.isZero())
        return b;
    if (a.magnitudeBelow(b))
        std::swap(a, b);
    const auto distance = static_cast<std::uint32_t>(a.m_exponent - b.m_exponent);
    const auto smaller = soft_extended_detail::shiftRightSticky(b.m_significand, distance);
    if (a.m_negative == b.m_negative) {
        const std::uint64_t high = a.m_significand + smaller.high;
        if (high >= a.m_significand) // no carry out of the top bit
            return SoftExtended::rounded(a.m_negative, high, smaller.low, a.m_exponent);
        const std::uint64_t rest = (high << 63) | (smaller.low >> 1) | (smaller.low & 1);
        return SoftExtended::rounded(a.m_negative, SoftExtended::kTopBit | (high >> 1), rest, a.m_exponent + 1);
    }
    // |a| >= |b|, so the difference is not negative.
    const std::uint64_t borrow = smaller.low != 0 ? 1 : 0;
    std::uint64_t high = a.m_significand - smaller.high - borrow;
    std::uint64_t low = 0 - smaller.low;
    if (high == 0 && low == 0)
        return {};
    const int shift = high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(low);
    if (shift >= 64) {
        high = low << (shift - 64);
        low = 0;
    } else if (shift > 0) {
        high = (high << shift) | (low >> (64 - shift));
        low <<= shift;
    }
    return SoftExtended::rounded(a.m_negative, high, low, a.m_exponent - shift);
}

constexpr bool operator<(SoftExtended a, SoftExtended b)
{
    if (a.m_negative != b.m_negative) // zero is never negative
        return a.m_negative;
    return a.m_negative ? b.magnitudeBelow(a) : a.magnitudeBelow(b);
}

}
