/*
 * Checks the renderers against the model's table of iteration counts, both in the ordinary
 * floating-point state and in foreign ones. One test can write that table to a file; the others
 * take it from modelIterations() and first assert modelRead(), since the comparison indexes the
 * table without checking its size. Two further tests check the checks themselves: that a foreign
 * state really alters results, and that plain double arithmetic is noticed.
 */
#include "ForeignStateCheck.h"
#include "GridComparison.h"
#include "ModelTable.h"
#include "NaiveLoops.h"
#include "Renderers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

using namespace grid_comparison;

TEST(ModelTable, IsComputedAndWritten)
{
    const char* path = std::getenv("MODEL_TABLE_OUT");
    if (path == nullptr)
        GTEST_SKIP() << "MODEL_TABLE_OUT names no file to write the table to";
    // Computed afresh rather than taken from modelIterations(), so the file never depends on a
    // table read in. Counts stop at 50, so each fits in one char.
    const auto table = computedModel();
    const std::vector<char> bytes(table.begin(), table.end());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << "cannot write the model table to " << path;
}

class ExactRenderer : public testing::TestWithParam<NamedRenderer> { };

TEST_P(ExactRenderer, MatchesTheModelAtEveryPoint)
{
    if (!GetParam().runsHere)
        GTEST_SKIP() << GetParam().name << " is not in this build or this processor lacks its instructions";
    ASSERT_TRUE(modelRead());
    EXPECT_EQ(mismatches(GetParam().draw, modelIterations(), Report::FirstFew), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryRenderer, ExactRenderer, testing::ValuesIn(exactRenderers()),
    [](const auto& rendererInfo) { return rendererInfo.param.name; });

class ForeignFloatingPointState : public testing::TestWithParam<floating_point_states::NamedState> { };

TEST_P(ForeignFloatingPointState, EveryRendererStaysExactAndLeavesTheStateItFound)
{
    ASSERT_TRUE(modelRead());
    checkInForeignState(GetParam(), modelIterations());
}

// A state the processor ignored would try nothing: the emulator's processor
// is chosen to honour them all.
TEST_P(ForeignFloatingPointState, ChangesTheArithmetic)
{
#if defined(__SOFTFP__)
    GTEST_SKIP() << "this build does its floating-point arithmetic in software, which ignores the state";
#else
    using namespace floating_point_states;
    const auto found = current();
    // Both result sets are taken before any expectation, and the found state is restored first, so
    // the test framework runs in the ordinary state. For example, 1 + 2^-60 in double gives 1 to
    // nearest, but the next double above 1 when rounding up.
    const Results ordinary = results();
    set(GetParam().state);
    const Results foreign = results();
    set(found);
    EXPECT_NE(foreign, ordinary) << "the processor ignores " << GetParam().name;
#endif
}

INSTANTIATE_TEST_SUITE_P(EveryState, ForeignFloatingPointState,
    testing::ValuesIn(floating_point_states::foreignStates()),
    [](const auto& stateInfo) { return stateInfo.param.name; });

TEST(Exactness, PlainDoubleIsCaughtOut)
{
    ASSERT_TRUE(modelRead());
    // Differences are wanted here, so they are only counted: FirstFew would report them as
    // failures.
    const int differing = mismatches(drawNaiveDouble, modelIterations(), Report::CountOnly);
    EXPECT_GT(differing, 0);
    std::printf("plain double differs from the model at %d of %d points\n", differing, kSide * kSide);
}

}
