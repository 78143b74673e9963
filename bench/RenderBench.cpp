#include "ClientSizes.h"
#include "CountingCanvas.h"
#include "Mandelbrot.h"
#include "MandelbrotVariants.h"
#include "NaiveLoops.h"
#include "RatioReporter.h"

namespace {

// Several repetitions, so that the ratios compare medians.
constexpr int kRepetitions = 9;

void runOnDesignSize(benchmark::State& state, void (*draw)(TCanvas&))
{
    CountingCanvas canvas;
    for (auto _ : state) {
        draw(canvas);
        benchmark::DoNotOptimize(canvas.colorSum());
    }
    state.counters["pixels"] = static_cast<double>(canvas.pixels());
}

void BM_DrawMandelbrot(benchmark::State& state) { runOnDesignSize(state, DrawMandelbrot); }
void BM_NaiveDouble(benchmark::State& state) { runOnDesignSize(state, drawNaiveDouble); }
void BM_NaiveLongDouble(benchmark::State& state) { runOnDesignSize(state, drawNaiveLongDouble); }
void BM_DrawMandelbrotPortable(benchmark::State& state) { runOnDesignSize(state, DrawMandelbrotPortable); }

// The cost of a press as the client area grows.
void BM_DrawMandelbrotAtSize(benchmark::State& state)
{
    CountingCanvas canvas(static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)));
    for (auto _ : state) {
        DrawMandelbrot(canvas);
        benchmark::DoNotOptimize(canvas.colorSum());
    }
}

}

BENCHMARK(BM_DrawMandelbrot)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_NaiveDouble)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_NaiveLongDouble)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_DrawMandelbrotPortable)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_DrawMandelbrotAtSize)->Apply(atClientSizes);

int main(int argc, char** argv)
{
    return runWithRatios(argc, argv,
        {
            { "BM_DrawMandelbrot", "BM_NaiveDouble" },
            { "BM_DrawMandelbrot", "BM_NaiveLongDouble" },
            { "BM_DrawMandelbrotPortable", "BM_NaiveDouble" },
        });
}
