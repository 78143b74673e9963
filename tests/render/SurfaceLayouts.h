#pragma once

#include "GridComparison.h"
#include "Renderers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Surfaces of other sizes than the compared square, which move the same grid
// points into other lanes of the vector kernels, other places in the rows'
// padding and in the runs the emission writes at once, and other chunks of
// rows.
struct SurfaceLayout {
    std::string name;
    std::int32_t width;
    std::int32_t height;
};

// At the design height, which holds the whole set: sixteen widths, one of
// each remainder modulo 16 about the design width 1259. The 2 (width / 2) + 1
// columns start at -(width / 2), so column offset j lands on index
// j + width / 2: over these widths each point takes every lane of eight, and
// a row ends at every odd remainder of the widest lanes and of the emission's
// runs of eight. Then rows that fill a chunk of 8192 points alone, exactly
// and past it, and surfaces of one row and of one column.
inline std::vector<SurfaceLayout> surfaceLayouts()
{
    std::vector<SurfaceLayout> all;
    constexpr std::int32_t kDesignHeight = 895;
    constexpr std::int32_t kFirstWidth = 1248;
    for (std::int32_t width = kFirstWidth; width < kFirstWidth + 16; ++width)
        all.push_back({ "Width" + std::to_string(width), width, kDesignHeight });
    // |Im c| < 1.2 holds the set: 481 rows.
    all.push_back({ "RowFillingAChunk", 8191, 481 });
    all.push_back({ "RowBeyondAChunk", 8200, 481 });
    all.push_back({ "OneRow", grid_comparison::kSide, 1 });
    all.push_back({ "OneColumn", 1, grid_comparison::kSide });
    return all;
}

// Draws with the renderer on every layout and compares each surface with the
// table at every point, beyond it too.
inline void checkOnEveryLayout(const NamedRenderer& renderer, const std::vector<int>& table)
{
    for (const auto& layout : surfaceLayouts()) {
        SCOPED_TRACE(layout.name);
        const int differing = grid_comparison::mismatchesOn(
            renderer.draw, table, layout.width, layout.height, grid_comparison::Report::FirstFew);
        EXPECT_EQ(differing, 0);
        std::printf("%s on %s (%d x %d): %d points differ\n", renderer.name.c_str(), layout.name.c_str(), layout.width,
            layout.height, differing);
    }
}
