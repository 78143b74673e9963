#include "PixelEmission.h"
#include "PictureDefinition.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace mandelbrot::pixel_emission {

// Lets a test report name the form rather than dump its bytes.
void PrintTo(const NamedEmitFunction& function, std::ostream* out) { *out << function.name; }

}

namespace {

using mandelbrot::kIterationLimit;
using mandelbrot::pixel_emission::emitFunctions;
using mandelbrot::pixel_emission::NamedEmitFunction;

constexpr std::uint32_t kUntouched = 0xdeadbeef;
// Enough to find a write before or past the row.
constexpr std::size_t kGuard = 32;
// Three vectors of the widest form and a few more.
constexpr std::size_t kLongestRow = 53;

// Every entry its own pixel, unlike any count's neighbour's.
std::vector<std::uint32_t> shadeTable()
{
    std::vector<std::uint32_t> shades(mandelbrot::pixel_emission::kShadeTableSize);
    for (std::size_t k = 0; k < shades.size(); ++k)
        shades[k] = 0xff000000u | static_cast<std::uint32_t>(k * 0x010305u);
    return shades;
}

class PixelEmission : public testing::TestWithParam<NamedEmitFunction> {
protected:
    // Emits counts into a row between guards and checks every pixel of it
    // and of the guards, written by hand from the definition.
    void check(const std::vector<std::uint8_t>& counts, const char* what)
    {
        std::vector<std::uint32_t> row(counts.size() + 2 * kGuard, kUntouched);
        GetParam().function(counts.data(), counts.size(), m_shades.data(), row.data() + kGuard);
        for (std::size_t n = 0; n < row.size(); ++n) {
            const bool inRow = n >= kGuard && n < kGuard + counts.size();
            const std::uint8_t k = inRow ? counts[n - kGuard] : kIterationLimit;
            const std::uint32_t expected = k < kIterationLimit ? m_shades[k] : kUntouched;
            ASSERT_EQ(row[n], expected) << what << ", " << counts.size() << " points, at "
                                        << static_cast<long>(n) - static_cast<long>(kGuard);
        }
    }

    const std::vector<std::uint32_t> m_shades = shadeTable();
};

// Every count below the limit, in turn at every lane: k + n cycles through them.
std::uint8_t escapingCount(std::size_t n, std::size_t k)
{
    return static_cast<std::uint8_t>((n + k) % (kIterationLimit - 1) + 1);
}

TEST_P(PixelEmission, RunsThatStartAndEndAtEveryLane)
{
    for (std::size_t length = 0; length <= kLongestRow; ++length) {
        for (std::size_t from = 0; from <= length; ++from) {
            for (std::size_t to = from; to <= length; ++to) {
                std::vector<std::uint8_t> counts(length, kIterationLimit);
                for (std::size_t n = from; n < to; ++n)
                    counts[n] = escapingCount(n, from);
                check(counts, "a run of escaping points");
                // Its negative: the points around the run escape.
                for (std::size_t n = 0; n < length; ++n)
                    counts[n] = n >= from && n < to ? kIterationLimit : escapingCount(n, to);
                check(counts, "a run of points in the set");
            }
        }
    }
}

TEST_P(PixelEmission, EveryCountAtEveryLane)
{
    for (std::size_t shift = 0; shift < kIterationLimit + 1; ++shift) {
        std::vector<std::uint8_t> counts(kLongestRow);
        for (std::size_t n = 0; n < counts.size(); ++n)
            counts[n] = static_cast<std::uint8_t>((n + shift) % (kIterationLimit + 1));
        check(counts, "the counts in turn");
    }
}

TEST_P(PixelEmission, RandomRows)
{
    std::mt19937 random(24);
    for (int trial = 0; trial < 2000; ++trial) {
        std::vector<std::uint8_t> counts(random() % 200);
        // Now mostly escaping, now mostly not.
        const unsigned inSet = random() % 4;
        for (auto& k : counts)
            k = random() % 4 < inSet ? kIterationLimit : static_cast<std::uint8_t>(random() % kIterationLimit + 1);
        check(counts, "random counts");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryForm, PixelEmission, testing::ValuesIn(emitFunctions()),
    [](const auto& functionInfo) { return std::string(functionInfo.param.name); });

// The portable form is always there, and the widest comes first.
TEST(PixelEmissionChoice, BestIsTheFirstOfThoseThatRun)
{
    const auto functions = emitFunctions();
    ASSERT_FALSE(functions.empty());
    EXPECT_EQ(std::string(functions.back().name), "Portable");
    EXPECT_EQ(mandelbrot::pixel_emission::bestEmitFunction(), functions.front().function);
}

}
