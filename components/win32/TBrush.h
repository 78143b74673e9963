#pragma once

#include <cstdint>

// The colour a canvas fills with: solid white, the platform's initial
// setting, which this program never changes. A pixel value of the canvas.
class TBrush {
public:
    std::uint32_t Color() const { return m_color; }

private:
    std::uint32_t m_color { 0x00ffffff };
};
