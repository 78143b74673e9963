#pragma once

#include "DesignSize.h"
#include "TCanvas.h"

#include <cstdint>

// A canvas of the window's design size whose setPixel only counts, so that a
// benchmark measures the renderer and not a real surface.
class CountingCanvas final : public TCanvas {
public:
    CountingCanvas(std::int32_t width = kDesignWidth, std::int32_t height = kDesignHeight)
        : m_width(width)
        , m_height(height)
    {
    }

    std::int32_t width() const override { return m_width; }
    std::int32_t height() const override { return m_height; }
    void clear() override { m_pixels = 0; }
    void setPixel(std::int32_t, std::int32_t, TColor color) override
    {
        ++m_pixels;
        m_colorSum += color;
    }

    std::int64_t pixels() const { return m_pixels; }
    std::uint64_t colorSum() const { return m_colorSum; }

private:
    std::int32_t m_width;
    std::int32_t m_height;
    std::int64_t m_pixels { 0 };
    std::uint64_t m_colorSum { 0 };
};
