#include "EscapingRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using Counts = std::array<std::uint8_t, mandelbrot::kEscapingRun>;

// Every count at every place of the run, among neighbours that escape as
// late as they can and as early: the run escapes as a whole just where the
// count does. Counts at 0x80 and above are where a byte's sum could carry
// into its neighbour's.
TEST(EscapingRun, EscapesAsAWholeJustWhereEveryCountIsBelowTheLimit)
{
    for (const std::uint8_t neighbours : { std::uint8_t { 0 }, std::uint8_t { mandelbrot::kIterationLimit - 1 } }) {
        for (std::size_t place = 0; place < mandelbrot::kEscapingRun; ++place) {
            for (int count = 0; count <= 0xff; ++count) {
                Counts run;
                run.fill(neighbours);
                run[place] = static_cast<std::uint8_t>(count);
                ASSERT_EQ(mandelbrot::allEscape(run.data()), count < mandelbrot::kIterationLimit)
                    << "count " << count << " at place " << place << " among " << int { neighbours };
            }
        }
    }
}

// A run's counts read from its word are the counts in memory, in order.
TEST(EscapingRun, GivesEachCountOfTheRunInOrder)
{
    Counts run { 1, 2, 3, 50, 0x80, 0xff, 7, 49 };
    const std::uint64_t word = mandelbrot::escapingRun(run.data());
    for (std::size_t i = 0; i < run.size(); ++i)
        EXPECT_EQ(mandelbrot::countInRun(word, i), run[i]) << "count " << i;
}

}
