#include "Mandelbrot.h"
#include "MandelbrotVariants.h"
#include "RecordingCanvas.h"
#include "RowRecordingCanvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// A surface that hands out its rows gets the picture a set-pixel at a time
// would give it, row by row in grid order, wherever the part of each row it
// offers begins and ends.
namespace {

using Call = RowRecordingCanvas::Call;
using Offered = RowRecordingCanvas::Offered;

constexpr std::int32_t kWidth = 301;
constexpr std::int32_t kHeight = 60;

struct RowRenderer {
    std::string name;
    std::function<void(RowRecordingCanvas&)> draw;
};

// Lets a test report name the renderer rather than dump its bytes.
void PrintTo(const RowRenderer& renderer, std::ostream* out) { *out << renderer.name; }

std::vector<RowRenderer> rowRenderers()
{
    std::vector<RowRenderer> renderers { { "DrawMandelbrot",
        [](RowRecordingCanvas& canvas) { DrawMandelbrot(canvas); } } };
    for (const auto kernel : mandelbrot::kKernels) {
        if (mandelbrot::canRun(kernel))
            renderers.push_back({ mandelbrot::kernelName(kernel),
                [kernel](RowRecordingCanvas& canvas) { mandelbrot::drawWith(kernel, canvas); } });
    }
    return renderers;
}

// Where the row's writes may land: from every lane of the first vectors on,
// up to every lane of the last ones, beyond the grid on either side, and
// nowhere; some of the rows only.
std::vector<Offered> offeredParts()
{
    std::vector<Offered> parts;
    for (std::int32_t left = 0; left <= 33; ++left)
        parts.push_back({ left, kWidth, 0, kHeight + 1 });
    for (std::int32_t right = kWidth + 1; right >= kWidth - 33; --right)
        parts.push_back({ 0, right, 0, kHeight + 1 });
    for (std::int32_t left = 100; left <= 117; ++left)
        parts.push_back({ left, left + 17, 0, kHeight + 1 });
    parts.push_back({ -30, kWidth + 30, 0, kHeight + 1 });
    parts.push_back({ -30, -2, 0, kHeight + 1 });
    parts.push_back({ 50, 50, 0, kHeight + 1 });
    parts.push_back({ 0, kWidth, 11, 49 });
    return parts;
}

class RowSurface : public testing::TestWithParam<RowRenderer> { };

TEST_P(RowSurface, GetsThePictureOfSetPixelWhereverItsRowsBeginAndEnd)
{
    RecordingCanvas reference(kWidth, kHeight);
    DrawMandelbrot(static_cast<TCanvas&>(reference));
    std::vector<std::int32_t> rowsWithPixels;
    for (std::int32_t y = 0; y <= kHeight; ++y) {
        for (std::int32_t x = 0; x <= kWidth; ++x) {
            if (reference.at(x, y) != RecordingCanvas::kUnwritten) {
                rowsWithPixels.push_back(y);
                break;
            }
        }
    }
    for (const Offered& offered : offeredParts()) {
        RowRecordingCanvas canvas(kWidth, kHeight, offered);
        GetParam().draw(canvas);
        const std::string part = "columns " + std::to_string(offered.left) + " to " + std::to_string(offered.right)
            + " of rows " + std::to_string(offered.top) + " to " + std::to_string(offered.bottom);
        ASSERT_EQ(canvas.calls(), (std::vector { Call::Clear, Call::Width, Call::Height, Call::PixelRow })) << part;
        ASSERT_EQ(canvas.rows(), rowsWithPixels) << part;
        for (std::int32_t y = 0; y <= kHeight; ++y) {
            for (std::int32_t x = -RowRecordingCanvas::kMargin; x <= kWidth + RowRecordingCanvas::kMargin; ++x) {
                const bool lands = x >= offered.left && x < offered.right && y >= offered.top && y < offered.bottom
                    && x >= 0 && x <= kWidth;
                const TColor drawn = lands ? reference.at(x, y) : RecordingCanvas::kUnwritten;
                const std::uint32_t expected = drawn == RecordingCanvas::kUnwritten
                    ? RowRecordingCanvas::kUnwritten
                    : RowRecordingCanvas::pixelOf(drawn);
                ASSERT_EQ(canvas.at(x, y), expected) << part << ", at (" << x << ", " << y << ")";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRenderer, RowSurface, testing::ValuesIn(rowRenderers()),
    [](const auto& rendererInfo) { return rendererInfo.param.name; });

// A row with no point that escapes asks nothing of the surface, as no
// set-pixel would: one column, through the set.
TEST(RowSurface, RowsWithoutAnEscapingPointAreNotLookedUp)
{
    RowRecordingCanvas canvas(1, 801, { 0, 1, 0, 802 });
    DrawMandelbrot(canvas);
    RecordingCanvas reference(1, 801);
    DrawMandelbrot(static_cast<TCanvas&>(reference));
    std::vector<std::int32_t> rowsWithPixels;
    for (std::int32_t y = 0; y <= 801; ++y) {
        if (reference.at(0, y) != RecordingCanvas::kUnwritten)
            rowsWithPixels.push_back(y);
    }
    EXPECT_LT(rowsWithPixels.size(), 801u);
    EXPECT_EQ(canvas.rows(), rowsWithPixels);
}

}
