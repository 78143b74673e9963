#include "ForeignStateCheck.h"
#include "GridComparison.h"
#include "MpfrModel.h"
#include "NaiveLoops.h"
#include "Renderers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>

namespace {

using namespace grid_comparison;

std::vector<int> computedModel()
{
    MpfrModel model;
    return tableOf([&](std::int32_t j, std::int32_t i) { return model.iterations(j, i); });
}

// The model's 2.5 million orbits take seconds, and far longer under
// emulation; the test run computes them once. The setup test writes its
// table where MODEL_TABLE_OUT names, one byte a point; the tests read it
// from where MODEL_TABLE_IN names, or compute it themselves where it names
// nothing.
std::vector<int> readModel(const char* path)
{
    std::vector<char> bytes(static_cast<std::size_t>(kSide) * kSide);
    std::ifstream in(path, std::ios::binary);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return {};
    return { bytes.begin(), bytes.end() };
}

const std::vector<int>& modelIterations()
{
    static const std::vector<int> iterations = [] {
        const char* path = std::getenv("MODEL_TABLE_IN");
        return path ? readModel(path) : computedModel();
    }();
    return iterations;
}

testing::AssertionResult modelRead()
{
    if (modelIterations().size() == static_cast<std::size_t>(kSide) * kSide)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "no model table in " << std::getenv("MODEL_TABLE_IN")
                                       << ": the test Exactness.ModelTable of a native build writes it";
}

TEST(ModelTable, IsComputedAndWritten)
{
    const char* path = std::getenv("MODEL_TABLE_OUT");
    if (path == nullptr)
        GTEST_SKIP() << "MODEL_TABLE_OUT names no file to write the table to";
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
    const int differing = mismatches(drawNaiveDouble, modelIterations(), Report::CountOnly);
    EXPECT_GT(differing, 0);
    std::printf("plain double differs from the model at %d of %d points\n", differing, kSide * kSide);
}

}
