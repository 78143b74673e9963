#pragma once

#include "TCanvas.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// A canvas that remembers what was asked of it: the sequence of operations
// (runs of setPixel collapsed into one entry), whether pixels came in grid
// order, and every colour set, including the extra column and row that an
// even size makes the renderer write.
class RecordingCanvas final : public TCanvas {
public:
    enum class Call {
        Clear,
        Width,
        Height,
        SetPixel,
    };
    static constexpr TColor kUnwritten = 0xffffffff;

    RecordingCanvas(std::int32_t width, std::int32_t height)
        : m_width(width)
        , m_height(height)
        , m_pixels(static_cast<std::size_t>(std::max(width + 1, 0)) * static_cast<std::size_t>(std::max(height + 1, 0)),
              kUnwritten)
    {
    }

    std::int32_t width() const override
    {
        m_calls.push_back(Call::Width);
        return m_width;
    }

    std::int32_t height() const override
    {
        m_calls.push_back(Call::Height);
        return m_height;
    }

    void clear() override
    {
        m_calls.push_back(Call::Clear);
        if (m_atEachRow)
            m_atEachRow();
    }

    void setPixel(std::int32_t x, std::int32_t y, TColor color) override
    {
        if (m_calls.empty() || m_calls.back() != Call::SetPixel)
            m_calls.push_back(Call::SetPixel);
        if (y != m_row && m_atEachRow) {
            m_row = y;
            m_atEachRow();
        }
        ++m_pixelCount;
        if (x < 0 || y < 0 || x > m_width || y > m_height) {
            m_outsideGrid = true;
            return;
        }
        const auto order = static_cast<std::int64_t>(y) * (m_width + 1) + x;
        m_inGridOrder = m_inGridOrder && order > m_lastOrder;
        m_lastOrder = order;
        m_pixels[static_cast<std::size_t>(order)] = color;
    }

    // Code to run after the clear and before the first write to each row, as
    // a screen's canvas runs its flush there, and with it the paint events
    // and hooks of others.
    void runAtEachRow(std::function<void()> code) { m_atEachRow = std::move(code); }

    const std::vector<Call>& calls() const { return m_calls; }
    std::int64_t pixelCount() const { return m_pixelCount; }
    bool inGridOrder() const { return m_inGridOrder; }
    bool outsideGrid() const { return m_outsideGrid; }
    const std::vector<TColor>& pixels() const { return m_pixels; }

    // (x, y) may be the extra column x = width or row y = height.
    TColor at(std::int32_t x, std::int32_t y) const
    {
        return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width + 1)
            + static_cast<std::size_t>(x)];
    }

private:
    std::int32_t m_width;
    std::int32_t m_height;
    std::vector<TColor> m_pixels;
    // Reading the size is part of what the canvas records.
    mutable std::vector<Call> m_calls;
    std::int64_t m_pixelCount { 0 };
    std::int64_t m_lastOrder { -1 };
    bool m_inGridOrder { true };
    bool m_outsideGrid { false };
    std::function<void()> m_atEachRow;
    std::int64_t m_row { -1 };
};
