#include "GridComparison.h"
#include "ModelTable.h"
#include "MpfrModel.h"
#include "Renderers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

// The same grid points drawn on surfaces of other sizes, which move them into
// other lanes of the vector kernels, other places in the rows' padding and
// the runs the emission writes at once, and other chunks of rows.
namespace {

using namespace grid_comparison;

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
std::vector<SurfaceLayout> layouts()
{
    std::vector<SurfaceLayout> all;
    constexpr std::int32_t kDesignHeight = 895;
    constexpr std::int32_t kFirstWidth = 1248;
    for (std::int32_t width = kFirstWidth; width < kFirstWidth + 16; ++width)
        all.push_back({ "Width" + std::to_string(width), width, kDesignHeight });
    // |Im c| < 1.2 holds the set: 481 rows.
    all.push_back({ "RowFillingAChunk", 8191, 481 });
    all.push_back({ "RowBeyondAChunk", 8200, 481 });
    all.push_back({ "OneRow", kSide, 1 });
    all.push_back({ "OneColumn", 1, kSide });
    return all;
}

class EveryLayout : public testing::TestWithParam<NamedRenderer> { };

TEST_P(EveryLayout, MatchesTheModelOnEverySurface)
{
    if (!GetParam().runsHere)
        GTEST_SKIP() << GetParam().name << " is not in this build or this processor lacks its instructions";
    for (const auto& layout : layouts()) {
        SCOPED_TRACE(layout.name);
        const int differing
            = mismatchesOn(GetParam().draw, modelIterations(), layout.width, layout.height, Report::FirstFew);
        EXPECT_EQ(differing, 0);
        std::printf("%s on %s (%d x %d): %d points differ\n", GetParam().name.c_str(), layout.name.c_str(),
            layout.width, layout.height, differing);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRenderer, EveryLayout, testing::ValuesIn(exactRenderers()),
    [](const auto& rendererInfo) { return rendererInfo.param.name; });

// What the comparison assumes beyond the table, checked on the model: the
// ring just outside it, and offsets out to the ends of the 32-bit range.
TEST(BeyondTheTable, EveryPointEscapesAtTheFirstTest)
{
    MpfrModel model;
    constexpr std::int32_t kRing = kReach + 1;
    int checked = 0;
    for (std::int32_t n = -kRing; n <= kRing; ++n) {
        for (const auto& [j, i] :
            { std::pair { n, -kRing }, std::pair { n, kRing }, std::pair { -kRing, n }, std::pair { kRing, n } }) {
            ASSERT_EQ(model.iterations(j, i), kIterationsBeyondTable) << "j = " << j << ", i = " << i;
            ++checked;
        }
    }
    constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();
    for (const std::int32_t far : { kLowest, -1'000'000, -4100, 4100, 1'000'000, kHighest }) {
        for (const std::int32_t other : { kLowest, -kRing, -1, 0, 1, kRing, kHighest }) {
            ASSERT_EQ(model.iterations(far, other), kIterationsBeyondTable) << "j = " << far << ", i = " << other;
            ASSERT_EQ(model.iterations(other, far), kIterationsBeyondTable) << "j = " << other << ", i = " << far;
            checked += 2;
        }
    }
    // The table's own outer ring escapes at once too: the rule meets the
    // table without a seam.
    for (std::int32_t n = -kReach; n <= kReach; ++n) {
        EXPECT_EQ(modelIterations()[indexOf(n, kReach)], kIterationsBeyondTable);
        EXPECT_EQ(modelIterations()[indexOf(kReach, n)], kIterationsBeyondTable);
    }
    std::printf("%d points beyond the table all escape at the first test\n", checked);
}

}
