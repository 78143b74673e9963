#pragma once

#include <cfenv>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Floating-point states that code run before a drawing may leave the thread
// in, and the means to set and read them, written here on their own so that
// the renderer's own settings are checked against something independent.
namespace floating_point_states {

#if defined(__x86_64__) || defined(__i386__)

// Every x86-64 processor has SSE; an i686, Debian's i386 baseline, need
// not, and then has no MXCSR either: its state reads as 0.
inline bool hasSse()
{
#    if defined(__x86_64__) || defined(__SSE__)
    return true;
#    else
    return __builtin_cpu_supports("sse");
#    endif
}

struct State {
    std::uint16_t x87;
    std::uint32_t sse;
    friend bool operator==(const State&, const State&) = default;
};

inline State current()
{
    State state {};
    __asm__ volatile("fnstcw %0" : "=m"(state.x87));
    if (hasSse())
        __asm__ volatile("stmxcsr %0" : "=m"(state.sse));
    return state;
}

inline void setX87(std::uint16_t word) { __asm__ volatile("fldcw %0" : : "m"(word) : "memory"); }

inline void setSse(std::uint32_t control)
{
    if (hasSse())
        __asm__ volatile("ldmxcsr %0" : : "m"(control) : "memory");
}

inline void set(const State& state)
{
    setX87(state.x87);
    setSse(state.sse);
}

inline std::ostream& operator<<(std::ostream& out, const State& state)
{
    return out << "x87 control word " << std::hex << state.x87 << ", MXCSR " << state.sse << std::dec;
}

struct NamedState {
    std::string name;
    State state;
};

// x87: all exceptions masked; precision 53 bits is 0x200, 64 bits 0x300;
// rounding up is 0x800, down 0x400. MXCSR: all exceptions masked 0x1f80;
// rounding up 0x4000, flush-to-zero 0x8000, denormals-are-zero 0x40.
inline std::vector<NamedState> foreignStates()
{
    const std::uint32_t sse = hasSse() ? 0x1f80 : 0;
    std::vector<NamedState> states {
        { "X87At53Bits", { 0x027f, sse } },
        { "X87RoundingUp", { 0x0b7f, sse } },
        { "X87RoundingDown", { 0x077f, sse } },
    };
    if (hasSse())
        states.push_back({ "SseRoundingUpFlushingToZero", { 0x037f, 0x1f80 | 0x4000 | 0x8000 | 0x40 } });
    return states;
}

#elif defined(__aarch64__)

struct State {
    std::uint64_t fpcr;
    friend bool operator==(const State&, const State&) = default;
};

inline State current()
{
    State state {};
    __asm__ volatile("mrs %0, fpcr" : "=r"(state.fpcr));
    return state;
}

inline void set(const State& state) { __asm__ volatile("msr fpcr, %0" : : "r"(state.fpcr) : "memory"); }

inline std::ostream& operator<<(std::ostream& out, const State& state)
{
    return out << "FPCR " << std::hex << state.fpcr << std::dec;
}

struct NamedState {
    std::string name;
    State state;
};

// FPCR: rounding mode in bits 22-23 (01 up, 10 down, 11 toward zero),
// flush-to-zero bit 24.
inline std::vector<NamedState> foreignStates()
{
    return {
        { "RoundingUp", { std::uint64_t { 1 } << 22 } },
        { "RoundingDown", { std::uint64_t { 2 } << 22 } },
        { "RoundingTowardZeroFlushingToZero", { (std::uint64_t { 3 } << 22) | (std::uint64_t { 1 } << 24) } },
    };
}

#else

// Elsewhere, the rounding modes of <cfenv>, which every architecture Debian
// builds for has.
struct State {
    int rounding;
    friend bool operator==(const State&, const State&) = default;
};

inline State current() { return { std::fegetround() }; }

inline void set(const State& state) { std::fesetround(state.rounding); }

inline std::ostream& operator<<(std::ostream& out, const State& state)
{
    return out << "rounding mode " << std::hex << state.rounding << std::dec;
}

struct NamedState {
    std::string name;
    State state;
};

inline std::vector<NamedState> foreignStates()
{
#    if defined(__wasm__)
    // WebAssembly always rounds to nearest: it has no state a caller could
    // leave changed.
    return {};
#    else
    return {
        { "RoundingUp", { FE_UPWARD } },
        { "RoundingDown", { FE_DOWNWARD } },
        { "RoundingTowardZero", { FE_TOWARDZERO } },
    };
#    endif
}

#endif

inline void PrintTo(const NamedState& state, std::ostream* out) { *out << state.name; }

#if defined(__x86_64__) || defined(__i386__)
// A sum the SSE unit rounds, which shows MXCSR's rounding also where the
// build's own arithmetic is the x87 unit's (on the i386).
__attribute__((target("sse"))) inline float sseSum(float a, float b)
{
    __asm__ volatile("addss %1, %0" : "+x"(a) : "x"(b));
    return a;
}

inline float sseSumAbove1() { return hasSse() ? sseSum(1.0F, 0x1p-30F) : 0.0F; }
#else
inline float sseSumAbove1() { return 0.0F; }
#endif

// Results that each state in the tables above rounds otherwise than the
// ordinary state does, where the processor honours it: sums just off 1 in
// double and in long double (on x86 the latter shows the x87 unit's
// precision too), and a product in the subnormal range, which flushing to
// zero loses; on x86, a sum of the SSE unit's too.
struct Results {
    double sumAbove;
    double sumBelow;
    double subnormalProduct;
    long double longSumAbove;
    long double longSumBelow;
    long double longSumAt60Bits;
    float sseSumAbove;
    friend bool operator==(const Results&, const Results&) = default;
};

inline Results results()
{
    const volatile double one = 1.0;
    const volatile double tiny = 0x1p-60;
    const volatile double small = 0x1p-520;
    const volatile long double longOne = 1.0L;
    const volatile long double longTiny = 0x1p-70L;
    const volatile long double longSmall = 0x1p-60L;
    return { one + tiny, one - tiny, small * small, longOne + longTiny, longOne - longTiny, longOne + longSmall,
        sseSumAbove1() };
}

}
