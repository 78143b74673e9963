#include "EscapeOrbit.h"
#include "ForeignStateCheck.h"
#include "GridComparison.h"
#include "NaiveLoops.h"
#include "PortableArithmetic.h"
#include "Renderers.h"
#include "SurfaceLayouts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

// For the builds without MPFR (Windows, run under Wine, and WebAssembly, run
// under node). The reference here is the portable exact orbit alone, on
// integers, without the certified double orbit or the set's interior
// shortcut: the Linux builds check that arithmetic against MPFR at these same
// points, and here it is compiled by that build's compiler.
namespace {

using namespace grid_comparison;

using Reference = mandelbrot::EscapeOrbit<mandelbrot::PortableArithmetic>;

const std::vector<int>& referenceIterations()
{
    static const std::vector<int> iterations = tableOf([](std::int32_t j, std::int32_t i) {
        return Reference::iterations(Reference::coordinate(j), Reference::coordinate(i));
    });
    return iterations;
}

class ExactRenderer : public testing::TestWithParam<NamedRenderer> { };

TEST_P(ExactRenderer, MatchesTheReferenceAtEveryPoint)
{
    if (!GetParam().runsHere)
        GTEST_SKIP() << GetParam().name << " is not in this build or this processor lacks its instructions";
    const int differing = mismatches(GetParam().draw, referenceIterations(), Report::FirstFew);
    EXPECT_EQ(differing, 0);
    std::printf(
        "%s differs from the reference at %d of %d points\n", GetParam().name.c_str(), differing, kSide * kSide);
}

INSTANTIATE_TEST_SUITE_P(EveryRenderer, ExactRenderer, testing::ValuesIn(exactRenderers()),
    [](const auto& rendererInfo) { return rendererInfo.param.name; });

class ForeignFloatingPointState : public testing::TestWithParam<floating_point_states::NamedState> { };

TEST_P(ForeignFloatingPointState, EveryRendererStaysExactAndLeavesTheStateItFound)
{
    checkInForeignState(GetParam(), referenceIterations());
}

INSTANTIATE_TEST_SUITE_P(EveryState, ForeignFloatingPointState,
    testing::ValuesIn(floating_point_states::foreignStates()),
    [](const auto& stateInfo) { return stateInfo.param.name; });

// The same points on surfaces of other sizes, where the Windows compiler
// lays the rows out into lanes, padding and chunks.
class EveryLayout : public testing::TestWithParam<NamedRenderer> { };

TEST_P(EveryLayout, MatchesTheReferenceOnEverySurface)
{
    if (!GetParam().runsHere)
        GTEST_SKIP() << GetParam().name << " is not in this build or this processor lacks its instructions";
    checkOnEveryLayout(GetParam(), referenceIterations());
}

INSTANTIATE_TEST_SUITE_P(EveryRenderer, EveryLayout, testing::ValuesIn(exactRenderers()),
    [](const auto& rendererInfo) { return rendererInfo.param.name; });

TEST(PortableReference, PlainDoubleIsCaughtOut)
{
    const int differing = mismatches(drawNaiveDouble, referenceIterations(), Report::CountOnly);
    EXPECT_GT(differing, 0);
    std::printf("plain double differs from the reference at %d of %d points\n", differing, kSide * kSide);
}

}
