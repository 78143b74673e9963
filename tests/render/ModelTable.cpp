#include "ModelTable.h"

#include "GridComparison.h"
#include "MpfrModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

using namespace grid_comparison;

std::vector<int> computedModel()
{
    MpfrModel model;
    return tableOf([&](std::int32_t j, std::int32_t i) { return model.iterations(j, i); });
}

std::vector<int> readModel(const char* path)
{
    std::vector<char> bytes(static_cast<std::size_t>(kSide) * kSide);
    std::ifstream in(path, std::ios::binary);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        std::printf("no model table in %s: computing it\n", path);
        return computedModel();
    }
    return { bytes.begin(), bytes.end() };
}

void writeModel(const char* path, const std::vector<int>& table)
{
    const std::vector<char> bytes(table.begin(), table.end());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << "cannot write the model table to " << path;
}

}

const std::vector<int>& modelIterations()
{
    static const std::vector<int> iterations = [] {
        if (const char* path = std::getenv("MODEL_TABLE_IN"))
            return readModel(path);
        auto table = computedModel();
        if (const char* path = std::getenv("MODEL_TABLE_OUT"))
            writeModel(path, table);
        return table;
    }();
    return iterations;
}
