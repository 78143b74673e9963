#pragma once

#include <cstdint>

namespace mandelbrot {

// The floating-point settings a drawing's exactness rests on, made for the
// length of a drawing and undone at its end, whatever the thread was left in
// by the code before it: every operation rounds to nearest, the x87 unit
// rounds its sums to a 64-bit significand, tiny values are neither flushed
// to zero nor read as zero, and no exception traps.
class FloatingPointSettings {
public:
    FloatingPointSettings();
    ~FloatingPointSettings();

    // Makes them again, over whatever the thread is in now. A drawing's
    // canvas may run foreign code inside a call (a paint box's flush to the
    // screen runs paint events and hooks), so the renderer calls this after
    // each call to the canvas before it computes again.
    static void renew();

    FloatingPointSettings(const FloatingPointSettings&) = delete;
    FloatingPointSettings& operator=(const FloatingPointSettings&) = delete;

private:
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    std::uint16_t m_x87ControlWord { 0 };
    std::uint32_t m_sseControl { 0 };
#elif defined(__GNUC__) && defined(__aarch64__)
    std::uint64_t m_control { 0 };
#else
    int m_rounding { 0 };
#endif
};

}
