#pragma once

#include "FloatingPointStates.h"
#include "GridComparison.h"
#include "Renderers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

// Every renderer draws the whole compared grid with the thread left in a
// foreign floating-point state: the picture must be the table's at every
// point, those the exact arithmetic decides included, and the state found
// must be the state left. The table is computed in the ordinary state.
inline void checkInForeignState(const floating_point_states::NamedState& foreign, const std::vector<int>& table)
{
    const auto found = floating_point_states::current();
    for (const auto& renderer : exactRenderers()) {
        SCOPED_TRACE(renderer.name);
        if (!renderer.runsHere)
            continue;
        floating_point_states::set(foreign.state);
        const int differing = grid_comparison::mismatches(renderer.draw, table, grid_comparison::Report::CountOnly);
        const auto left = floating_point_states::current();
        floating_point_states::set(found);
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(left, foreign.state);
        std::printf("%s, %s: %d points differ\n", renderer.name.c_str(), foreign.name.c_str(), differing);
    }
}
