#pragma once

#include "DesignSize.h"

#include <benchmark/benchmark.h>

// The client areas a press is measured at: the design size, full HD, 4K and
// 8K.
inline void atClientSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Args({ kDesignWidth, kDesignHeight })
        ->Args({ 1920, 1080 })
        ->Args({ 3840, 2160 })
        ->Args({ 7680, 4320 })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3);
}
