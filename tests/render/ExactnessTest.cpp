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
// emulation; the test run computes them once. The process whose
// environment names MODEL_TABLE_OUT writes its table there, one byte a
// point; one that names MODEL_TABLE_IN reads it from there, and computes it
// itself if the file is missing or short.
std::vector<int> readModel(const char* path)
{
    std::vector<char> bytes(static_cast<std::size_t>(kSide) * kSide);
    std::ifstream in(path, std::ios::binary);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        std::printf("no model table in %s: computing it\n", path);
        return computedModel();
    }
    return { bytes.begin(), bytes.end() };
}

void writeModel(const char* path, const std::vector<int>& table)
{
    const std::vector<char> bytes(table.begin(), table.end());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << "cannot write the model table to " << path;
}

const std::vector<int>& modelIterations()
{
    static const std::vector<int> iterations = [] {
        if (const char* path = std::getenv("MODEL_TABLE_IN"))
            return readModel(path);
        auto table = computedModel();
        if (const char* path = std::getenv("MODEL_TABLE_OUT"))
            writeModel(path, table);
        return table;
    }();
    return iterations;
}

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
