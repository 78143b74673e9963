#pragma once

#include <vector>

// The model's iteration count at every grid point of the compared square
// (grid_comparison::indexOf), computed once for the whole test run. The
// model's 2.5 million orbits take seconds, and far longer under emulation.
// The process whose environment names MODEL_TABLE_OUT writes its table
// there, one byte a point; one that names MODEL_TABLE_IN reads it from
// there, and computes it itself if the file is missing or short.
const std::vector<int>& modelIterations();
