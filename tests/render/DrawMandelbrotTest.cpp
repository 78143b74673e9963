#include "RecordingCanvas.h"
#include "Renderers.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace {

using Call = RecordingCanvas::Call;

constexpr TColor green(std::uint32_t shade) { return rgb(0, shade, 0); }

class DrawMandelbrotTest : public testing::TestWithParam<NamedRenderer> {
protected:
    void SetUp() override
    {
        if (!GetParam().runsHere)
            GTEST_SKIP() << GetParam().name << " is not in this build or this processor lacks its instructions";
    }

    void draw(RecordingCanvas& canvas) const { GetParam().draw(canvas); }
};

TEST_P(DrawMandelbrotTest, ClearsThenReadsTheSizeThenSetsPixelsInGridOrder)
{
    RecordingCanvas canvas(1259, 895);
    draw(canvas);
    EXPECT_EQ(canvas.calls(), (std::vector { Call::Clear, Call::Width, Call::Height, Call::SetPixel }));
    EXPECT_TRUE(canvas.inGridOrder());
    EXPECT_FALSE(canvas.outsideGrid());
    // c = 0 is in the set and stays unwritten.
    EXPECT_EQ(canvas.at(629, 447), RecordingCanvas::kUnwritten);
}

TEST_P(DrawMandelbrotTest, ZeroByZeroSurfaceExaminesOnlyTheOrigin)
{
    RecordingCanvas canvas(0, 0);
    draw(canvas);
    EXPECT_EQ(canvas.calls(), (std::vector { Call::Clear, Call::Width, Call::Height }));
    EXPECT_EQ(canvas.pixelCount(), 0);
}

TEST_P(DrawMandelbrotTest, NegativeSizeLeavesNoGridPoint)
{
    // Half of -3 is -1: the offsets run from 1 up to -1, none at all.
    RecordingCanvas canvas(-3, -5);
    draw(canvas);
    EXPECT_EQ(canvas.calls(), (std::vector { Call::Clear, Call::Width, Call::Height }));
    EXPECT_EQ(canvas.pixelCount(), 0);
}

TEST_P(DrawMandelbrotTest, EvenSizeAlsoWritesTheColumnAndRowJustPastTheEdge)
{
    // The grid spans -500..500 by -400..400: columns 0..1000 and rows 0..800.
    RecordingCanvas canvas(1000, 800);
    draw(canvas);
    EXPECT_FALSE(canvas.outsideGrid());
    EXPECT_TRUE(canvas.inGridOrder());
    EXPECT_EQ(canvas.at(1000, 400), green(12)) << "c = 2.5 escapes after two iterations";
    EXPECT_EQ(canvas.at(500, 800), green(12)) << "c = 2i escapes after two iterations";
    EXPECT_EQ(canvas.at(1000, 800), green(12)) << "c = 2.5 + 2i: |c|^2 = 10.25, then 4.75 + 12i";
    EXPECT_EQ(canvas.at(500, 400), RecordingCanvas::kUnwritten);
}

TEST_P(DrawMandelbrotTest, SecondDrawingIsIdentical)
{
    RecordingCanvas first(301, 200);
    RecordingCanvas second(301, 200);
    draw(first);
    draw(second);
    draw(second);
    EXPECT_EQ(first.pixels(), second.pixels());
    EXPECT_EQ(second.pixelCount(), 2 * first.pixelCount());
}

struct GridPoint {
    std::int32_t j;
    std::int32_t i;
    std::optional<std::uint32_t> shade; // none: the point never escapes
};

// Known orbits, worked out by hand.
constexpr GridPoint kKnownPoints[] = {
    { 0, 0, std::nullopt },    // c = 0 stays at 0
    { 800, 0, 6 },             // c = 4: |z|^2 reaches exactly 16 at once
    { 400, 0, 12 },            // c = 2: 2, 6
    { 200, 0, 18 },            // c = 1: 1, 2, 5
    { -500, 0, 18 },           // c = -2.5: -2.5, 3.75, 11.5625
    { 100, 0, 36 },            // c = 0.5
    { 60, 120, 96 },           // c = 0.3 + 0.6i, 16 iterations
    { -204, 56, 252 },         // c = -1.02 + 0.28i, 42 iterations: the brightest shade
    { 51, 0, 3 },              // c = 0.255, 43 iterations: the shade wraps
    { 50, 0, std::nullopt },   // c = 0.25, the cusp
    { -400, 0, std::nullopt }, // c = -2, the tip
    { 0, 200, std::nullopt },  // c = i
    { 0, -200, std::nullopt }, // c = -i
};

TEST_P(DrawMandelbrotTest, KnownPointsGetTheirShades)
{
    // Half-sizes of 800 by 200 reach every point above.
    RecordingCanvas canvas(1601, 401);
    draw(canvas);
    for (const auto& point : kKnownPoints) {
        const TColor expected = point.shade ? green(*point.shade) : RecordingCanvas::kUnwritten;
        EXPECT_EQ(canvas.at(800 + point.j, 200 + point.i), expected) << "at j = " << point.j << ", i = " << point.i;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRenderer, DrawMandelbrotTest, testing::ValuesIn(exactRenderers()),
    [](const auto& rendererInfo) { return rendererInfo.param.name; });

// A kernel that cannot run is refused before the canvas is touched, never
// skipped in silence: here every kernel this build or processor lacks, and
// a value that names no kernel at all.
TEST(DrawWith, RefusesAKernelThatCannotRun)
{
    std::vector<mandelbrot::Kernel> refused { static_cast<mandelbrot::Kernel>(-1) };
    for (const auto kernel : mandelbrot::kKernels) {
        if (!mandelbrot::canRun(kernel))
            refused.push_back(kernel);
    }
    for (const auto kernel : refused) {
        RecordingCanvas canvas(31, 21);
        EXPECT_THROW(mandelbrot::drawWith(kernel, static_cast<TCanvas&>(canvas)), std::invalid_argument);
        EXPECT_THROW(mandelbrot::drawWith(kernel, canvas), std::invalid_argument);
        EXPECT_TRUE(canvas.calls().empty());
    }
}

// Each exact renderer's exhaustive check is a CTest test of its own, made
// from the build's list of renderers (EXACT_RENDERERS): a renderer missing
// there would never be checked at every point.
TEST(ExactRenderers, EachHasAnExhaustiveCheckOfItsOwn)
{
    std::string names;
    for (const auto& renderer : exactRenderers())
        names += (names.empty() ? "" : " ") + renderer.name;
    EXPECT_EQ(names, MANDELBROT_EXACT_RENDERERS);
}

}
