#include "CertifiedOrbit.h"
#include "Drawing.h"
#include "EscapeOrbit.h"
#include "FloatingPointSettings.h"
#include "GridComparison.h"
#include "Kernel.h"
#include "MpfrModel.h"
#include "PortableArithmetic.h"
#include "RecordingCanvas.h"
#include "Renderers.h"
#include "SetInterior.h"
#include "VectorKernel.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The picture is its own mirror image in the real axis: rows i and -i get the
// same counts. Checked here against the model, and in every arithmetic that
// decides a count: the kernels, the certified orbit and both exact ones.
namespace {

using namespace mandelbrot;

using Exact = EscapeOrbit<BestExactArithmetic>;
using Portable = EscapeOrbit<PortableArithmetic>;

// Columns across the whole set and a little beyond.
constexpr std::int32_t kFirstColumn = -450;
constexpr std::int32_t kLastColumn = 150;
// Rows through the period-2 disc and the main cardioid, past the interior
// test's reach, along the set's edge, and where every point escapes early.
constexpr std::int32_t kRows[] = { 1, 2, 3, 7, 40, 56, 99, 120, 129, 130, 131, 200, 201, 250, 447, 801 };

std::int32_t columnCount() { return kLastColumn - kFirstColumn + 1; }

// The model's counts of row i, column by column.
const std::vector<int>& modelRow(std::int32_t i)
{
    static std::map<std::int32_t, std::vector<int>> rows;
    auto [at, added] = rows.try_emplace(i);
    if (added) {
        MpfrModel model;
        for (std::int32_t j = kFirstColumn; j <= kLastColumn; ++j)
            at->second.push_back(model.iterations(j, i));
    }
    return at->second;
}

std::vector<double> columnCoordinates()
{
    std::vector<double> columns(static_cast<std::size_t>(columnCount()));
    Exact::coordinates(columns.data(), columns.size(), kFirstColumn);
    return columns;
}

bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

TEST(Mirror, TheModelGivesARowAndItsMirrorTheSameCounts)
{
    for (const std::int32_t i : kRows)
        EXPECT_EQ(modelRow(i), modelRow(-i)) << "row " << i;
}

// Up to the largest row a client area can have, and a few near the 32-bit
// limit, where the product is rounded too.
TEST(Mirror, EveryRowAndItsMirrorHaveImaginaryPartsOfOppositeSign)
{
    const FloatingPointSettings settings;
    std::vector<std::int32_t> offsets;
    for (std::int32_t i = 1; i <= 40000; ++i)
        offsets.push_back(i);
    for (const std::int32_t i : { 1 << 24, (1 << 24) + 1, 2147483647 })
        offsets.push_back(i);
    for (const std::int32_t i : offsets) {
        ASSERT_TRUE(sameBits(Exact::coordinate(-i), -Exact::coordinate(i))) << "row " << i;
        ASSERT_TRUE(sameBits(Portable::coordinate(-i), -Portable::coordinate(i))) << "row " << i;
        ASSERT_TRUE(sameBits(Portable::coordinate(i), Exact::coordinate(i))) << "row " << i;
    }
}

// Both exact arithmetics, the interior test and the certified orbit, point
// by point: the same decisions at every step for a point and its mirror, and
// the model's count.
TEST(Mirror, TheExactArithmeticsAndTheCertifiedOrbitTreatAPointAndItsMirrorAlike)
{
    const FloatingPointSettings settings;
    const std::vector<double> columns = columnCoordinates();
    for (const std::int32_t i : kRows) {
        const double cIm = Exact::coordinate(i);
        for (std::size_t n = 0; n < columns.size(); ++n) {
            const int expected = modelRow(i)[n];
            for (const double im : { cIm, -cIm }) {
                ASSERT_EQ(Exact::iterations(columns[n], im), expected) << "column " << n << ", row " << i;
                ASSERT_EQ(Portable::iterations(columns[n], im), expected) << "column " << n << ", row " << i;
            }
            const bool inside = set_interior::contains(columns[n], -cIm);
            ASSERT_EQ(set_interior::contains(columns[n], cIm), inside) << "column " << n << ", row " << i;
            if (inside) {
                ASSERT_EQ(expected, kIterationLimit) << "column " << n << ", row " << i;
            }
            CertifiedOrbit above;
            CertifiedOrbit below;
            above.start(columns[n], -cIm);
            below.start(columns[n], cIm);
            for (;;) {
                const bool clear = above.clearlyGoesOn();
                ASSERT_EQ(below.clearlyGoesOn(), clear);
                const CertifiedOrbit::Outcome outcome = above.test();
                ASSERT_EQ(below.test(), outcome) << "column " << n << ", row " << i;
                if (!clear && outcome != CertifiedOrbit::Outcome::GoesOn) {
                    if (outcome == CertifiedOrbit::Outcome::Settled) {
                        ASSERT_EQ(above.iterations(), expected) << "column " << n << ", row " << i;
                    }
                    break;
                }
                above.step();
                below.step();
                ASSERT_EQ(below.iterations(), above.iterations());
            }
        }
    }
}

// The kernels that count a chunk at a time; the scalar one counts through
// the certified orbit, checked above.
std::vector<Kernel> vectorKernels()
{
    std::vector<Kernel> kernels;
    for (const auto kernel : kKernels) {
        if (kernel != Kernel::Scalar)
            kernels.push_back(kernel);
    }
    return kernels;
}

class KernelMirror : public testing::TestWithParam<Kernel> {
protected:
    void SetUp() override
    {
        if (!canRun(GetParam()))
            GTEST_SKIP() << kernelName(GetParam()) << " is not in this build or this processor lacks its instructions";
    }
};

// Every row above the middle and its mirror below it in one chunk: the
// kernel gives both the same counts, or leaves the same points undecided,
// and each count it gives is the model's.
TEST_P(KernelMirror, CountsARowAndItsMirrorAlike)
{
    const FloatingPointSettings settings;
    constexpr std::size_t kLanes = vector_kernel::kWidestLanes;
    std::vector<double> columns = columnCoordinates();
    const std::size_t width = columns.size();
    const std::size_t padded = (width + kLanes - 1) / kLanes * kLanes;
    columns.resize(padded, vector_kernel::kPadding);
    std::vector<double> rows;
    for (const std::int32_t i : kRows) {
        rows.push_back(Exact::coordinate(-i));
        rows.push_back(Exact::coordinate(i));
    }
    std::vector<std::uint8_t> counts(rows.size() * padded);
    const std::size_t stride = vector_kernel::survivorStrideFor(counts.size());
    std::vector<double> survivors(vector_kernel::kSurvivorFields * stride);
    countFunction(GetParam())(
        { columns.data(), padded, rows.data(), rows.size(), counts.data(), survivors.data(), stride });
    int undecided = 0;
    for (std::size_t r = 0; r < std::size(kRows); ++r) {
        const std::uint8_t* above = counts.data() + 2 * r * padded;
        const std::uint8_t* below = above + padded;
        for (std::size_t n = 0; n < width; ++n) {
            ASSERT_EQ(above[n], below[n]) << "column " << n << ", row " << kRows[r];
            if (above[n] == vector_kernel::kUnsure)
                ++undecided;
            else
                ASSERT_EQ(above[n], modelRow(kRows[r])[n]) << "column " << n << ", row " << kRows[r];
        }
    }
    std::printf("%d of %zu points left to the exact arithmetic on both sides\n", undecided, std::size(kRows) * width);
}

INSTANTIATE_TEST_SUITE_P(EveryKernel, KernelMirror, testing::ValuesIn(vectorKernels()),
    [](const auto& kernelInfo) { return std::string(kernelName(kernelInfo.param)); });

// Surfaces whose middle row and last rows fall on either side of a chunk's
// end, and of even and odd heights: for an even height the last grid row
// lies just outside the surface, and is drawn from the first.
constexpr std::pair<std::int32_t, std::int32_t> kLayouts[] = {
    { 41, 40 },
    { 40, 41 },
    { 1023, 17 },
    { 1023, 18 },
    { 1023, 32 },
    { 600, 2 },
    { 1, 2 },
    { 2, 1 },
};

class MirrorLayout : public testing::TestWithParam<NamedRenderer> {
protected:
    void SetUp() override
    {
        if (!GetParam().runsHere)
            GTEST_SKIP() << GetParam().name << " is not in this build or this processor lacks its instructions";
    }
};

TEST_P(MirrorLayout, EveryRowMatchesTheModelAndItsMirror)
{
    MpfrModel model;
    for (const auto& [width, height] : kLayouts) {
        RecordingCanvas canvas(width, height);
        GetParam().draw(canvas);
        EXPECT_TRUE(canvas.inGridOrder());
        const std::int32_t halfWidth = width / 2;
        const std::int32_t halfHeight = height / 2;
        for (std::int32_t y = 0; y <= 2 * halfHeight; ++y) {
            for (std::int32_t x = 0; x <= 2 * halfWidth; ++x) {
                const int expected = model.iterations(x - halfWidth, y - halfHeight);
                ASSERT_EQ(canvas.at(x, y), grid_comparison::expectedPixel(expected))
                    << width << " x " << height << " at (" << x << ", " << y << ")";
                ASSERT_EQ(canvas.at(x, y), canvas.at(x, 2 * halfHeight - y));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRenderer, MirrorLayout, testing::ValuesIn(exactRenderers()),
    [](const auto& rendererInfo) { return rendererInfo.param.name; });

}
