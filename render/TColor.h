#pragma once

#include <cstdint>

// A colour value: red in bits 0-7, green in bits 8-15, blue in bits 16-23.
using TColor = std::uint32_t;

constexpr TColor rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return red + green * 256 + blue * 65536;
}

constexpr std::uint32_t redOf(TColor color) { return color & 0xff; }
constexpr std::uint32_t greenOf(TColor color) { return (color >> 8) & 0xff; }
constexpr std::uint32_t blueOf(TColor color) { return (color >> 16) & 0xff; }
