/*
 * Supplies the model's table, either read from a file of one byte a point or computed through
 * MpfrModel. A failed read shows up as an empty table, which modelRead() recognises by its size.
 */
#include "ModelTable.h"

#include "GridComparison.h"
#include "MpfrModel.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace {

using namespace grid_comparison;

std::vector<int> readModel(const char* path)
{
    std::vector<char> bytes(static_cast<std::size_t>(kSide) * kSide);
    std::ifstream in(path, std::ios::binary);
    // A file shorter than 1603 x 1603 bytes fails here; bytes beyond that are not looked at.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return {};
    return { bytes.begin(), bytes.end() };
}

}

std::vector<int> computedModel()
{
    MpfrModel model;
    return tableOf([&](std::int32_t j, std::int32_t i) { return model.iterations(j, i); });
}

const std::vector<int>& modelIterations()
{
    // Initialised on the first call only, so later calls in the process share one table.
    static const std::vector<int> iterations = [] {
        const char* path = std::getenv("MODEL_TABLE_IN");
        return path ? readModel(path) : computedModel();
    }();
    return iterations;
}

testing::AssertionResult modelRead()
{
    if (modelIterations().size() == static_cast<std::size_t>(kSide) * kSide)
        return testing::AssertionSuccess();
    // Only a table that was read can have the wrong size, so the variable is set when this message
    // is built.
    return testing::AssertionFailure() << "no model table in " << std::getenv("MODEL_TABLE_IN")
                                       << ": the test Exactness.ModelTable of a native build writes it";
}
