#include "FloatingPointStates.h"
#include "GridComparison.h"
#include "ModelTable.h"
#include "RecordingCanvas.h"
#include "Renderers.h"

#include <gtest/gtest.h>

#include <cstdio>

// A surface that runs foreign code in the middle of a drawing, as a paint
// box's canvas does when it flushes what is drawn to the screen: paint
// events and hooks that leave the thread in a floating-point state of their
// own, after the clear and at the start of every row. Every renderer must
// still draw the model's picture at every point.
namespace {

using namespace grid_comparison;

TEST(ForeignCodeInADrawing, EveryRendererStaysExactWhateverTheSurfaceLeavesAtEachRow)
{
    const auto states = floating_point_states::foreignStates();
    if (states.empty())
        GTEST_SKIP() << "this build knows no foreign floating-point state to leave";
    ASSERT_TRUE(modelRead());
    const auto found = floating_point_states::current();
    for (const auto& foreign : states) {
        for (const auto& renderer : exactRenderers()) {
            if (!renderer.runsHere)
                continue;
            SCOPED_TRACE(renderer.name + ", " + foreign.name);
            RecordingCanvas canvas(kSide, kSide);
            int rowsRun = 0;
            canvas.runAtEachRow([&] {
                floating_point_states::set(foreign.state);
                ++rowsRun;
            });
            renderer.draw(canvas);
            floating_point_states::set(found);
            const int differing = mismatchesIn(canvas, kSide, kSide, modelIterations(), Report::FirstFew);
            EXPECT_EQ(differing, 0);
            EXPECT_GT(rowsRun, kSide / 2) << "the foreign code ran at too few rows";
            std::printf("%s, %s left at %d rows: %d points differ\n", renderer.name.c_str(), foreign.name.c_str(),
                rowsRun, differing);
        }
    }
}

}
