#include "ForeignStateCheck.h"
#include "GridComparison.h"
#include "ModelTable.h"
#include "NaiveLoops.h"
#include "Renderers.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace grid_comparison;

class ExactRenderer : public testing::TestWithParam<NamedRenderer> { };

TEST_P(ExactRenderer, MatchesTheModelAtEveryPoint)
{
    if (!GetParam().runsHere)
        GTEST_SKIP() << GetParam().name << " is not in this build or this processor lacks its instructions";
    EXPECT_EQ(mismatches(GetParam().draw, modelIterations(), Report::FirstFew), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryRenderer, ExactRenderer, testing::ValuesIn(exactRenderers()),
    [](const auto& rendererInfo) { return rendererInfo.param.name; });

class ForeignFloatingPointState : public testing::TestWithParam<floating_point_states::NamedState> { };

TEST_P(ForeignFloatingPointState, EveryRendererStaysExactAndLeavesTheStateItFound)
{
    checkInForeignState(GetParam(), modelIterations());
}

INSTANTIATE_TEST_SUITE_P(EveryState, ForeignFloatingPointState,
    testing::ValuesIn(floating_point_states::foreignStates()),
    [](const auto& stateInfo) { return stateInfo.param.name; });

TEST(Exactness, PlainDoubleIsCaughtOut)
{
    const int differing = mismatches(drawNaiveDouble, modelIterations(), Report::CountOnly);
    EXPECT_GT(differing, 0);
    std::printf("plain double differs from the model at %d of %d points\n", differing, kSide * kSide);
}

}
