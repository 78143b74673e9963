#pragma once

#include <gtest/gtest.h>

#include <vector>

// The model's iteration count at every grid point of the compared square
// (grid_comparison::indexOf). The model's 2.5 million orbits take seconds,
// and far longer under emulation, so the test run computes them once: the
// setup test writes the table where MODEL_TABLE_OUT names, one byte a point,
// and every other test reads it from where MODEL_TABLE_IN names (a process
// whose environment names no table computes its own).
std::vector<int> computedModel();
const std::vector<int>& modelIterations();
// Whether modelIterations() holds the whole table; if not, the failure names
// the file and the test that writes it.
testing::AssertionResult modelRead();
