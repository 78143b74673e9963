#pragma once

#include "RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Compares a renderer with a table of iteration counts at every grid point
// whose fate is not settled by the first escape test, on a surface of any
// size. The table holds the square |j|, |i| <= 801; beyond it every point
// escapes at the first test (kIterationsBeyondTable). The shades are worked
// out here again, independently of the renderer's own definition.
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

// Beyond the table every point escapes at the first test, whatever the
// arithmetic: there |j| or |i| is at least 802, so |Re c| or |Im c| is at
// least 802 / 200 = 4.01 less far under an ulp; the first iteration gives
// z = c exactly, and |z|^2 >= 16.08 is not below 16.
constexpr int kIterationsBeyondTable = 1;

inline bool inTable(std::int32_t j, std::int32_t i)
{
    return j >= -kReach && j <= kReach && i >= -kReach && i <= kReach;
}

inline int expectedIterations(const std::vector<int>& table, std::int32_t j, std::int32_t i)
{
    return inTable(j, i) ? table[indexOf(j, i)] : kIterationsBeyondTable;
}

// The number of grid points whose pixel on canvas, a drawn surface of width
// x height, differs from the table's, with the pixels no grid point reaches
// (the column and row just past an odd size) counted as differing if
// written; with FirstFew, the first five differences are also reported as
// failures.
inline int mismatchesIn(const RecordingCanvas& canvas, std::int32_t width, std::int32_t height,
    const std::vector<int>& table, Report report)
{
    EXPECT_TRUE(canvas.inGridOrder());
    EXPECT_FALSE(canvas.outsideGrid());
    const std::int32_t halfWidth = width / 2;
    const std::int32_t halfHeight = height / 2;
    int count = 0;
    for (std::int32_t y = 0; y <= height; ++y) {
        for (std::int32_t x = 0; x <= width; ++x) {
            const std::int32_t j = x - halfWidth;
            const std::int32_t i = y - halfHeight;
            const bool onGrid = j <= halfWidth && i <= halfHeight;
            const int expected = onGrid ? expectedIterations(table, j, i) : kIterationLimit;
            if (canvas.at(x, y) == expectedPixel(expected))
                continue;
            if (++count <= 5 && report == Report::FirstFew)
                ADD_FAILURE() << "j = " << j << ", i = " << i << " on " << width << " x " << height << ": "
                              << (onGrid ? "the reference takes " + std::to_string(expected) + " iterations"
                                         : std::string("no grid point lies here"));
        }
    }
    return count;
}

// The same for a drawing on a fresh surface of width x height.
inline int mismatchesOn(const std::function<void(TCanvas&)>& draw, const std::vector<int>& table, std::int32_t width,
    std::int32_t height, Report report)
{
    RecordingCanvas canvas(width, height);
    draw(canvas);
    return mismatchesIn(canvas, width, height, table, report);
}

// The same on a square surface that shows the whole table.
inline int mismatches(const std::function<void(TCanvas&)>& draw, const std::vector<int>& table, Report report)
{
    return mismatchesOn(draw, table, kSide, kSide, report);
}

}
