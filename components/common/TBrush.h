#pragma once

#include <cstdint>

// The colour a canvas fills with: solid white, the platform's initial
// setting, which this program never changes. A pixel value of the canvas,
// which the form gives it.
class TBrush {
public:
    explicit TBrush(std::uint32_t color)
        : m_color(color)
    {
    }

    std::uint32_t Color() const { return m_color; }

private:
    std::uint32_t m_color { 0 };
};
