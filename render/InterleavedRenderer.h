#pragma once

#include "EscapeOrbit.h"
#include "TCanvas.h"

#include <array>
#include <cstdint>

// Walks the grid of sample points in drawing order: rows from -halfHeight to
// +halfHeight, and in each row columns from -halfWidth to +halfWidth.
class GridCursor {
public:
    GridCursor(std::int32_t halfWidth, std::int32_t halfHeight)
        : m_halfWidth(halfWidth)
        , m_j(-halfWidth)
        , m_i(-halfHeight)
    {
    }

    std::int32_t j() const { return m_j; }
    std::int32_t i() const { return m_i; }

    void advance()
    {
        if (m_j == m_halfWidth) {
            m_j = -m_halfWidth;
            ++m_i;
        } else {
            ++m_j;
        }
    }

private:
    std::int32_t m_halfWidth;
    std::int32_t m_j;
    std::int32_t m_i;
};

// Draws the picture with several orbits in flight at once. One orbit's
// iterations form a chain of dependent roundings whose latency, not the work,
// bounds a plain loop; independent orbits fill those gaps. A point's count
// waits in a small ring until every earlier point is done, so pixels still
// reach the canvas one by one in grid order.
template <typename Arithmetic, int Lanes>
class InterleavedRenderer {
public:
    static void draw(TCanvas& canvas)
    {
        canvas.clear();
        const std::int32_t width = canvas.width();
        const std::int32_t height = canvas.height();
        InterleavedRenderer renderer(width / 2, height / 2);
        renderer.run(canvas);
    }

private:
    // A point in flight takes at most kIterationLimit + 1 advances and every
    // other point at least two, so no lane gets further ahead than this.
    static constexpr std::size_t kRingSize = 1024;
    static_assert(kRingSize >= Lanes * (kIterationLimit + 1));
    static constexpr std::int8_t kPending = -1;

    InterleavedRenderer(std::int32_t halfWidth, std::int32_t halfHeight)
        : m_halfWidth(halfWidth)
        , m_halfHeight(halfHeight)
        , m_pointCount((2 * std::int64_t { halfWidth } + 1) * (2 * std::int64_t { halfHeight } + 1))
        , m_feed(halfWidth, halfHeight)
        , m_emit(halfWidth, halfHeight)
    {
        m_ring.fill(kPending);
    }

    void run(TCanvas& canvas)
    {
        for (int lane = 0; lane < Lanes; ++lane)
            feedLane(lane);
        while (m_emitted < m_pointCount) {
            for (int lane = 0; lane < Lanes; ++lane)
                advanceLane(lane);
            emitFinishedPoints(canvas);
        }
    }

    void advanceLane(int lane)
    {
        if (!m_live[lane] || m_orbits[lane].advance())
            return;
        m_ring[slotOf(m_sequence[lane])] = static_cast<std::int8_t>(m_orbits[lane].iterations());
        feedLane(lane);
    }

    void feedLane(int lane)
    {
        m_live[lane] = m_fed < m_pointCount;
        if (!m_live[lane])
            return;
        m_orbits[lane].start(m_feed.j(), m_feed.i());
        m_sequence[lane] = m_fed++;
        m_feed.advance();
    }

    void emitFinishedPoints(TCanvas& canvas)
    {
        while (m_emitted < m_pointCount && m_ring[slotOf(m_emitted)] != kPending) {
            auto& slot = m_ring[slotOf(m_emitted)];
            if (slot < kIterationLimit)
                canvas.setPixel(m_halfWidth + m_emit.j(), m_halfHeight + m_emit.i(), shadeForIterations(slot));
            slot = kPending;
            m_emit.advance();
            ++m_emitted;
        }
    }

    static std::size_t slotOf(std::int64_t sequence) { return static_cast<std::size_t>(sequence) % kRingSize; }

    std::int32_t m_halfWidth;
    std::int32_t m_halfHeight;
    std::int64_t m_pointCount;
    GridCursor m_feed;
    GridCursor m_emit;
    std::int64_t m_fed { 0 };
    std::int64_t m_emitted { 0 };
    std::array<EscapeOrbit<Arithmetic>, Lanes> m_orbits {};
    std::array<std::int64_t, Lanes> m_sequence {};
    std::array<bool, Lanes> m_live {};
    std::array<std::int8_t, kRingSize> m_ring {};
};
