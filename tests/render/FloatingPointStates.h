#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Floating-point states that code run before a drawing may leave the thread
// in, and the means to set and read them, written here on their own so that
// the renderer's own settings are checked against something independent.
namespace floating_point_states {

#if defined(__x86_64__) || defined(__i386__)

struct State {
    std::uint16_t x87;
    std::uint32_t sse;
    friend bool operator==(const State&, const State&) = default;
};

inline State current()
{
    State state {};
    __asm__ volatile("fnstcw %0" : "=m"(state.x87));
    __asm__ volatile("stmxcsr %0" : "=m"(state.sse));
    return state;
}

inline void setX87(std::uint16_t word) { __asm__ volatile("fldcw %0" : : "m"(word) : "memory"); }

inline void setSse(std::uint32_t control) { __asm__ volatile("ldmxcsr %0" : : "m"(control) : "memory"); }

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
    return {
        { "X87At53Bits", { 0x027f, 0x1f80 } },
        { "X87RoundingUp", { 0x0b7f, 0x1f80 } },
        { "X87RoundingDown", { 0x077f, 0x1f80 } },
        { "SseRoundingUpFlushingToZero", { 0x037f, 0x1f80 | 0x4000 | 0x8000 | 0x40 } },
    };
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

struct State {
    friend bool operator==(const State&, const State&) = default;
};
inline State current() { return {}; }
inline void set(const State&) { }
inline std::ostream& operator<<(std::ostream& out, const State&) { return out << "no state"; }
struct NamedState {
    std::string name;
    State state;
};
inline std::vector<NamedState> foreignStates() { return {}; }

#endif

inline void PrintTo(const NamedState& state, std::ostream* out) { *out << state.name; }

}
