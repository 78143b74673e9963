#pragma once

#include "CountingCanvas.h"

#include <benchmark/benchmark.h>

// Times draw on a counting canvas of the design size and reports how many
// pixels the last drawing set.
template <typename Draw>
void runOnDesignSize(benchmark::State& state, Draw draw)
{
    CountingCanvas canvas;
    for (auto _ : state) {
        draw(canvas);
        benchmark::DoNotOptimize(canvas.colorSum());
    }
    state.counters["pixels"] = static_cast<double>(canvas.pixels());
}
