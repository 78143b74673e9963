#include "GridComparison.h"
#include "ModelTable.h"
#include "MpfrModel.h"
#include "Renderers.h"
#include "SurfaceLayouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

// The model's points drawn on surfaces of other sizes (SurfaceLayouts.h).
namespace {

using namespace grid_comparison;

class EveryLayout : public testing::TestWithParam<NamedRenderer> { };

TEST_P(EveryLayout, MatchesTheModelOnEverySurface)
{
    if (!GetParam().runsHere)
        GTEST_SKIP() << GetParam().name << " is not in this build or this processor lacks its instructions";
    ASSERT_TRUE(modelRead());
    checkOnEveryLayout(GetParam(), modelIterations());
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
    ASSERT_TRUE(modelRead());
    for (std::int32_t n = -kReach; n <= kReach; ++n) {
        EXPECT_EQ(modelIterations()[indexOf(n, kReach)], kIterationsBeyondTable);
        EXPECT_EQ(modelIterations()[indexOf(kReach, n)], kIterationsBeyondTable);
    }
    std::printf("%d points beyond the table all escape at the first test\n", checked);
}

}
