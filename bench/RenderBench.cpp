/*
 * Measures the renderer on counting canvases against two plain loops at the design size, and alone
 * at growing client areas. The BENCHMARK macros register the fixed cases before main starts; main
 * adds one case for each kernel that can run here, lists the ratios and hands them to
 * runWithRatios. Ratios are matched to benchmarks by the text of their names alone, so renaming a
 * benchmark function means changing its strings in main too.
 */
#include "ClientSizes.h"
#include "CountingCanvas.h"
#include "Mandelbrot.h"
#include "MandelbrotVariants.h"
#include "NaiveLoops.h"
#include "RatioReporter.h"
#include "RunOnDesignSize.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// Several repetitions, so that the ratios compare medians.
constexpr int kRepetitions = 9;

// The renderer draws on the counting canvas's own class, its set-pixel
// inlined, as it draws on the paint box's; the plain loops call through
// TCanvas.
void BM_DrawMandelbrot(benchmark::State& state)
{
    runOnDesignSize(state, [](CountingCanvas& canvas) { DrawMandelbrot(canvas); });
}
// Through TCanvas, a call per pixel.
void BM_DrawMandelbrotOnAnySurface(benchmark::State& state)
{
    runOnDesignSize(state, [](TCanvas& canvas) { DrawMandelbrot(canvas); });
}
void BM_NaiveDouble(benchmark::State& state) { runOnDesignSize(state, drawNaiveDouble); }
void BM_NaiveLongDouble(benchmark::State& state) { runOnDesignSize(state, drawNaiveLongDouble); }
void BM_DrawMandelbrotPortable(benchmark::State& state) { runOnDesignSize(state, mandelbrot::DrawMandelbrotPortable); }

// Each kernel forced, on a processor that runs it.
void drawWithKernel(benchmark::State& state, mandelbrot::Kernel kernel)
{
    runOnDesignSize(state, [kernel](CountingCanvas& canvas) { mandelbrot::drawWith(kernel, canvas); });
}

// Both the registration and the ratio list take the name from here, so the two match.
std::string kernelBenchmarkName(mandelbrot::Kernel kernel)
{
    return std::string("BM_DrawMandelbrot") + mandelbrot::kernelName(kernel);
}

void registerKernels()
{
    for (const auto kernel : mandelbrot::kKernels) {
        const std::string name = kernelBenchmarkName(kernel);
        if (!mandelbrot::canRun(kernel)) {
            std::fprintf(
                stderr, "%s skipped: not in this build or this processor lacks its instructions\n", name.c_str());
            continue;
        }
        benchmark::RegisterBenchmark(name.c_str(), drawWithKernel, kernel)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(kRepetitions);
    }
}

// The cost of a press as the client area grows.
void BM_DrawMandelbrotAtSize(benchmark::State& state)
{
    // The two arguments are the width and height that atClientSizes passes, for example 1920 and
    // 1080. The canvas is built outside the timed loop.
    CountingCanvas canvas(static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)));
    for (auto _ : state) {
        DrawMandelbrot(canvas);
        // Using the sum keeps the compiler from discarding the drawing.
        benchmark::DoNotOptimize(canvas.colorSum());
    }
}

}

BENCHMARK(BM_DrawMandelbrot)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_DrawMandelbrotOnAnySurface)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_NaiveDouble)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_NaiveLongDouble)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_DrawMandelbrotPortable)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_DrawMandelbrotAtSize)->Apply(atClientSizes);

int main(int argc, char** argv)
{
    // The kernels must be registered before runWithRatios runs the benchmarks.
    registerKernels();
    // The numerator comes first: 0.250 means it took a quarter of the denominator's median time.
    std::vector<RatioReporter::Ratio> ratios {
        { "BM_DrawMandelbrot", "BM_NaiveDouble" },
        { "BM_DrawMandelbrotOnAnySurface", "BM_NaiveDouble" },
    };
    // Kernels skipped at registration are listed too; the reporter drops a ratio whose median is
    // missing.
    for (const auto kernel : mandelbrot::kKernels)
        ratios.push_back({ kernelBenchmarkName(kernel), "BM_NaiveDouble" });
    ratios.push_back({ "BM_DrawMandelbrotPortable", "BM_NaiveDouble" });
    ratios.push_back({ "BM_DrawMandelbrot", "BM_NaiveLongDouble" });
    return runWithRatios(argc, argv, std::move(ratios));
}
