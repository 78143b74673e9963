#pragma once

#include "DesignSize.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>

// The client areas a press is measured at: the design size, full HD, 4K and
// 8K.
inline constexpr std::pair<std::int32_t, std::int32_t> kClientSizes[] = {
    { kDesignWidth, kDesignHeight },
    { 1920, 1080 },
    { 3840, 2160 },
    { 7680, 4320 },
};

inline void atClientSizes(benchmark::internal::Benchmark* benchmark)
{
    for (const auto& [width, height] : kClientSizes)
        benchmark->Args({ width, height });
    benchmark->Unit(benchmark::kMillisecond)->Repetitions(3);
}
