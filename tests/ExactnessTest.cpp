/*
 * Compares drawn pictures, point by point, with the iteration counts of MpfrModel. The model's
 * counts are computed once, on first use, and shared by the tests; a renderer draws on a recording
 * canvas with one pixel per grid point, and each pixel is held against the colour its count calls
 * for. The exact renderers must match everywhere, while plain double must differ somewhere, which
 * shows that the comparison can detect rounding.
 */
#include "MpfrModel.h"
#include "NaiveLoops.h"
#include "RecordingCanvas.h"
#include "Renderers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kIterationLimit = 50;
// Beyond |j| = 801 or |i| = 801, |c| > 4 and every point escapes at the first
// test; inside, all 1603 x 1603 points are drawn by a surface of that size.
constexpr std::int32_t kReach = 801;
constexpr std::int32_t kSide = 2 * kReach + 1;

// Row by row from the corner (-801, -801), which has index 0; (801, 801) has the last, 1603 * 1603
// - 1 = 2569608.
std::size_t indexOf(std::int32_t j, std::int32_t i)
{
    return static_cast<std::size_t>(i + kReach) * kSide + static_cast<std::size_t>(j + kReach);
}

const std::vector<int>& modelIterations()
{
    static const std::vector<int> iterations = [] {
        std::vector<int> result(static_cast<std::size_t>(kSide) * kSide);
        MpfrModel model;
        for (std::int32_t i = -kReach; i <= kReach; ++i)
            for (std::int32_t j = -kReach; j <= kReach; ++j)
                result[indexOf(j, i)] = model.iterations(j, i);
        return result;
    }();
    return iterations;
}

// Points that reach the limit are expected to stay unwritten. The shade wraps round: 43 iterations
// give 258 % 255 = 3.
TColor expectedPixel(int iterations)
{
    if (iterations >= kIterationLimit)
        return RecordingCanvas::kUnwritten;
    return rgb(0, static_cast<std::uint32_t>(6 * iterations % 255), 0);
}

enum class Report { FirstFew, CountOnly };

// The number of grid points whose pixel differs from the model's.
int mismatchesAgainstModel(void (*draw)(TCanvas&), Report report)
{
    RecordingCanvas canvas(kSide, kSide);
    draw(canvas);
    EXPECT_TRUE(canvas.inGridOrder());
    int mismatches = 0;
    for (std::int32_t i = -kReach; i <= kReach; ++i) {
        for (std::int32_t j = -kReach; j <= kReach; ++j) {
            const int expected = modelIterations()[indexOf(j, i)];
            if (canvas.at(kReach + j, kReach + i) == expectedPixel(expected))
                continue;
            if (++mismatches <= 5 && report == Report::FirstFew)
                ADD_FAILURE() << "j = " << j << ", i = " << i << ": the model takes " << expected << " iterations";
        }
    }
    return mismatches;
}

TEST(Exactness, EveryRendererMatchesTheModelAtEveryPoint)
{
    for (const auto& renderer : exactRenderers()) {
        SCOPED_TRACE(renderer.name);
        EXPECT_EQ(mismatchesAgainstModel(renderer.draw, Report::FirstFew), 0);
    }
}

TEST(Exactness, PlainDoubleIsCaughtOut)
{
    // Mismatches are wanted here, and reporting them with ADD_FAILURE would fail the test.
    const int mismatches = mismatchesAgainstModel(drawNaiveDouble, Report::CountOnly);
    EXPECT_GT(mismatches, 0);
    std::printf("plain double differs from the model at %d of %d points\n", mismatches, kSide * kSide);
}

}
