#pragma once

#include <cstdint>

// The window's client area at its design size, where the picture is measured
// unless a benchmark says otherwise.
constexpr std::int32_t kDesignWidth = 1259;
constexpr std::int32_t kDesignHeight = 895;
