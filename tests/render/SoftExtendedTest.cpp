#include "SoftExtended.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <random>
#include <vector>

namespace {

using mandelbrot::SoftExtended;

// Holds one MPFR number at the extended format's 64-bit precision.
class Mpfr {
public:
    explicit Mpfr(mpfr_prec_t precision = 64) { mpfr_init2(m_value, precision); }
    explicit Mpfr(SoftExtended value)
        : Mpfr()
    {
        mpfr_set_ui_2exp(m_value, 0, 0, MPFR_RNDN);
        if (value.isZero())
            return;
        // Exact: the significand has 64 bits and so has the precision.
        mpfr_set_uj_2exp(m_value, value.significand(), value.exponent() - 63, MPFR_RNDN);
        if (value.isNegative())
            mpfr_neg(m_value, m_value, MPFR_RNDN);
    }
    ~Mpfr() { mpfr_clear(m_value); }
    Mpfr(const Mpfr&) = delete;
    Mpfr& operator=(const Mpfr&) = delete;

    mpfr_ptr get() { return m_value; }
    bool operator==(Mpfr& other) { return mpfr_equal_p(m_value, other.m_value) != 0; }

private:
    mpfr_t m_value;
};

// Operands that make rounding hard: runs of ones and zeros, values that tie,
// and exponents near each other or far apart.
class OperandSource {
public:
    SoftExtended next()
    {
        std::uint64_t significand = m_random();
        switch (m_random() % 4) {
        case 0: // a run of equal bits at the bottom, near a rounding tie
            significand = (m_random() % 2) ? significand | ((std::uint64_t { 1 } << (m_random() % 40)) - 1)
                                           : significand & ~((std::uint64_t { 1 } << (m_random() % 40)) - 1);
            break;
        case 1: // a double, as every stored value is
            significand &= ~std::uint64_t { 0x7ff };
            break;
        default:
            break;
        }
        significand |= std::uint64_t { 1 } << 63;
        const auto exponent = static_cast<std::int32_t>(m_random() % 140) - 70;
        return SoftExtended::fromParts(m_random() % 2 != 0, significand, exponent);
    }

    std::uint64_t raw() { return m_random(); }

private:
    std::mt19937_64 m_random { 20261222 };
};

constexpr int kCases = 300000;

TEST(SoftExtended, ProductsSumsAndDifferencesRoundLikeTheModel)
{
    OperandSource source;
    Mpfr expected;
    for (int n = 0; n < kCases; ++n) {
        const SoftExtended a = source.next();
        SoftExtended b = source.next();
        if (n % 3 == 0) // close exponents, where cancellation happens
            b = SoftExtended::fromParts(
                b.isNegative(), b.significand(), a.exponent() - static_cast<std::int32_t>(source.raw() % 3));
        Mpfr ma(a), mb(b);

        mpfr_mul(expected.get(), ma.get(), mb.get(), MPFR_RNDN);
        Mpfr product(a * b);
        ASSERT_TRUE(product == expected) << "case " << n << ": product";

        mpfr_add(expected.get(), ma.get(), mb.get(), MPFR_RNDN);
        Mpfr sum(a + b);
        ASSERT_TRUE(sum == expected) << "case " << n << ": sum";

        mpfr_sub(expected.get(), ma.get(), mb.get(), MPFR_RNDN);
        Mpfr difference(a - b);
        ASSERT_TRUE(difference == expected) << "case " << n << ": difference";

        ASSERT_EQ(a < b, mpfr_less_p(ma.get(), mb.get()) != 0) << "case " << n << ": comparison";
    }
}

TEST(SoftExtended, RoundsToDoubleLikeTheModel)
{
    OperandSource source;
    Mpfr toDouble(53);
    for (int n = 0; n < kCases; ++n) {
        const SoftExtended value = source.next();
        Mpfr exact(value);
        mpfr_set(toDouble.get(), exact.get(), MPFR_RNDN);
        const SoftExtended rounded = value.roundedToDouble();
        Mpfr got(rounded);
        Mpfr expected;
        mpfr_set(expected.get(), toDouble.get(), MPFR_RNDN);
        ASSERT_TRUE(got == expected) << "case " << n;
        ASSERT_EQ(rounded.toDouble(), mpfr_get_d(toDouble.get(), MPFR_RNDN)) << "case " << n;
        ASSERT_EQ(SoftExtended::fromDouble(rounded.toDouble()), rounded) << "case " << n;
    }
}

// What the picture's mirror rests on: rounding treats a value and its
// negation alike, in every operation, with no bias to either side; and an
// exact zero is the same zero on both sides.
TEST(SoftExtended, NegationCommutesWithEveryOperation)
{
    OperandSource source;
    for (int n = 0; n < kCases; ++n) {
        const SoftExtended a = source.next();
        SoftExtended b = source.next();
        if (n % 3 == 0)
            b = SoftExtended::fromParts(
                b.isNegative(), b.significand(), a.exponent() - static_cast<std::int32_t>(source.raw() % 3));
        ASSERT_EQ(-a * b, -(a * b)) << "case " << n;
        ASSERT_EQ(a * -b, -(a * b)) << "case " << n;
        ASSERT_EQ(-a + -b, -(a + b)) << "case " << n;
        ASSERT_EQ(-a - -b, -(a - b)) << "case " << n;
        ASSERT_EQ((-a).twice(), -a.twice()) << "case " << n;
        ASSERT_EQ((-a).roundedToDouble(), -a.roundedToDouble()) << "case " << n;
        ASSERT_EQ((-a).toDouble(), -a.toDouble()) << "case " << n;
        ASSERT_FALSE((a + -a).isNegative()) << "case " << n;
        ASSERT_FALSE((-a + a).isNegative()) << "case " << n;
        const auto integer = static_cast<std::int32_t>(source.raw() >> 33);
        ASSERT_EQ(SoftExtended::fromInt(-integer), -SoftExtended::fromInt(integer)) << integer;
    }
}

TEST(SoftExtended, ReciprocalIsTheNearestValue)
{
    Mpfr one;
    mpfr_set_ui(one.get(), 1, MPFR_RNDN);
    Mpfr expected;
    // Every small divisor (powers of two among them, whose reciprocals are
    // exact) and the largest ones.
    std::vector<std::uint32_t> divisors { 4294967291u, 4294967295u };
    for (std::uint32_t divisor = 1; divisor <= 5000; ++divisor)
        divisors.push_back(divisor);
    for (const std::uint32_t divisor : divisors) {
        mpfr_div_ui(expected.get(), one.get(), divisor, MPFR_RNDN);
        Mpfr got(SoftExtended::reciprocal(divisor));
        ASSERT_TRUE(got == expected) << "1 / " << divisor;
    }
}

TEST(SoftExtended, ZeroAndExactCancellation)
{
    const SoftExtended three = SoftExtended::fromInt(3);
    EXPECT_TRUE((three - three).isZero());
    EXPECT_TRUE((three * SoftExtended {}).isZero());
    EXPECT_EQ(three + SoftExtended {}, three);
    EXPECT_EQ(SoftExtended {} - three, -three);
    EXPECT_EQ(SoftExtended::fromInt(-2147483647 - 1).toDouble(), -2147483648.0);
    EXPECT_TRUE(SoftExtended {} < three);
    EXPECT_FALSE(SoftExtended {} < -SoftExtended {});
}

}
