#pragma once

#include "RowSurface.h"
#include "TCanvas.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// A surface that hands out its rows, as the paint box's adapter does, and
// remembers what was asked of it: the sequence of operations (runs of row
// look-ups collapsed into one entry), the rows looked up, and every pixel
// written. Writes land in [left, right) of the rows in [top, bottom); the
// image also holds the extra column and row of an even size, and a margin
// on either side, so that a write outside the part it offers shows.
class RowRecordingCanvas final : public TCanvas {
public:
    enum class Call {
        Clear,
        Width,
        Height,
        SetPixel,
        PixelRow,
    };
    static constexpr std::uint32_t kUnwritten = 0xdeadbeef;
    static constexpr std::int32_t kMargin = 40;

    struct Offered {
        std::int32_t left;
        std::int32_t right;
        std::int32_t top;
        std::int32_t bottom;
    };

    RowRecordingCanvas(std::int32_t width, std::int32_t height, Offered offered)
        : m_width(width)
        , m_height(height)
        , m_offered(offered)
        , m_stride(width + 1 + 2 * kMargin)
        , m_pixels(static_cast<std::size_t>(m_stride) * static_cast<std::size_t>(height + 1), kUnwritten)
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

    void clear() override { m_calls.push_back(Call::Clear); }
    void setPixel(std::int32_t, std::int32_t, TColor) override { record(Call::SetPixel); }

    mandelbrot::PixelRow pixelRow(std::int32_t y)
    {
        record(Call::PixelRow);
        m_rows.push_back(y);
        if (y < m_offered.top || y >= m_offered.bottom || y < 0 || y > m_height)
            return {};
        std::uint32_t* row = m_pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_stride);
        return { row + kMargin, m_offered.left, m_offered.right };
    }

    // Not what set-pixel's caller hands over, so that a lookup in the wrong
    // table shows.
    static constexpr std::uint32_t pixelOf(TColor color) { return color ^ 0x5a000000u; }

    const std::vector<Call>& calls() const { return m_calls; }
    const std::vector<std::int32_t>& rows() const { return m_rows; }

    // -kMargin <= x <= width + kMargin.
    std::uint32_t at(std::int32_t x, std::int32_t y) const
    {
        return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_stride)
            + static_cast<std::size_t>(x + kMargin)];
    }

private:
    void record(Call call)
    {
        if (m_calls.empty() || m_calls.back() != call)
            m_calls.push_back(call);
    }

    std::int32_t m_width;
    std::int32_t m_height;
    Offered m_offered;
    std::int32_t m_stride;
    std::vector<std::uint32_t> m_pixels;
    mutable std::vector<Call> m_calls;
    std::vector<std::int32_t> m_rows;
};
