#pragma once

#include "RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Compares a renderer with a table of iteration counts at every grid point
// whose fate is not settled by the first escape test: beyond |j| = 801 or
// |i| = 801, |c| > 4 and every point escapes at once; inside, all 1603 x 1603
// points are drawn by a surface of that size. The shades are worked out here
// again, independently of the renderer's own definition.
namespace grid_comparison {

constexpr int kIterationLimit = 50;
constexpr std::int32_t kReach = 801;
constexpr std::int32_t kSide = 2 * kReach + 1;

inline std::size_t indexOf(std::int32_t j, std::int32_t i)
{
    return static_cast<std::size_t>(i + kReach) * kSide + static_cast<std::size_t>(j + kReach);
}

// The iteration counts of every grid point, row by row, as iterationsAt gives them.
inline std::vector<int> tableOf(const std::function<int(std::int32_t j, std::int32_t i)>& iterationsAt)
{
    std::vector<int> table(static_cast<std::size_t>(kSide) * kSide);
    for (std::int32_t i = -kReach; i <= kReach; ++i)
        for (std::int32_t j = -kReach; j <= kReach; ++j)
            table[indexOf(j, i)] = iterationsAt(j, i);
    return table;
}

inline TColor expectedPixel(int iterations)
{
    if (iterations >= kIterationLimit)
        return RecordingCanvas::kUnwritten;
    return rgb(0, static_cast<std::uint32_t>(6 * iterations % 255), 0);
}

enum class Report {
    FirstFew,
    CountOnly,
};

// The number of grid points whose pixel differs from the table's; with
// FirstFew, the first five of them are also reported as failures.
inline int mismatches(const std::function<void(TCanvas&)>& draw, const std::vector<int>& table, Report report)
{
    RecordingCanvas canvas(kSide, kSide);
    draw(canvas);
    EXPECT_TRUE(canvas.inGridOrder());
    int count = 0;
    for (std::int32_t i = -kReach; i <= kReach; ++i) {
        for (std::int32_t j = -kReach; j <= kReach; ++j) {
            const int expected = table[indexOf(j, i)];
            if (canvas.at(kReach + j, kReach + i) == expectedPixel(expected))
                continue;
            if (++count <= 5 && report == Report::FirstFew)
                ADD_FAILURE() << "j = " << j << ", i = " << i << ": the reference takes " << expected << " iterations";
        }
    }
    return count;
}

}
