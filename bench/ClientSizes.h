#pragma once

#include <benchmark/benchmark.h>

// The client areas a press is measured at: the design size, full HD and 4K.
inline void atClientSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Args({ 1259, 895 })->Args({ 1920, 1080 })->Args({ 3840, 2160 })->Unit(benchmark::kMillisecond)->Repetitions(3);
}
