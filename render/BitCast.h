#pragma once

#include <bit>

namespace mandelbrot {

// std::bit_cast, where the standard library has it; older ones (the libc++
// of Debian's emscripten) lack it, but their compiler has its builtin.
template <typename To, typename From>
constexpr To BitCast(const From& from) noexcept
{
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

}
