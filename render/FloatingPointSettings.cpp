#include "FloatingPointSettings.h"

#if !(defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__) || defined(__aarch64__)))
#    include <cfenv>
#endif

namespace mandelbrot {

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))

namespace {

// x87: every exception masked, 64-bit significand, round to nearest.
constexpr std::uint16_t kX87ControlWord = 0x037f;
// SSE: every exception masked, round to nearest, neither flush-to-zero nor
// denormals-are-zero.
constexpr std::uint32_t kSseControl = 0x1f80;

std::uint16_t x87ControlWord()
{
    std::uint16_t word = 0;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

std::uint32_t sseControl()
{
    std::uint32_t control = 0;
    __asm__ volatile("stmxcsr %0" : "=m"(control));
    return control;
}

// Barriers too: no memory access moves across them.
void setX87ControlWord(std::uint16_t word) { __asm__ volatile("fldcw %0" : : "m"(word) : "memory"); }

void setSseControl(std::uint32_t control) { __asm__ volatile("ldmxcsr %0" : : "m"(control) : "memory"); }

// Every x86-64 processor has SSE. Debian's i386 baseline, the i686, need not,
// and then has no MXCSR: reading or writing it would fault.
bool hasSse()
{
#    if defined(__x86_64__) || defined(__SSE__)
    return true;
#    else
    return __builtin_cpu_supports("sse");
#    endif
}

}

FloatingPointSettings::FloatingPointSettings()
    : m_x87ControlWord(x87ControlWord())
    , m_sseControl(hasSse() ? sseControl() : 0)
{
    renew();
}

void FloatingPointSettings::renew()
{
    setX87ControlWord(kX87ControlWord);
    if (hasSse())
        setSseControl(kSseControl);
}

FloatingPointSettings::~FloatingPointSettings()
{
    setX87ControlWord(m_x87ControlWord);
    if (hasSse())
        setSseControl(m_sseControl);
}

#elif defined(__GNUC__) && defined(__aarch64__)

namespace {

// FPCR: the rounding mode (00 is to nearest), flush-to-zero, the alternate
// handling's flush of inputs, and the exception traps, all cleared.
constexpr std::uint64_t kRoundingMode = std::uint64_t { 3 } << 22;
constexpr std::uint64_t kFlushToZero = std::uint64_t { 1 } << 24;
constexpr std::uint64_t kAlternateHandling = 0x3;
constexpr std::uint64_t kTraps = 0x9f00;
constexpr std::uint64_t kCleared = kRoundingMode | kFlushToZero | kAlternateHandling | kTraps;

std::uint64_t controlRegister()
{
    std::uint64_t control = 0;
    __asm__ volatile("mrs %0, fpcr" : "=r"(control));
    return control;
}

void setControlRegister(std::uint64_t control) { __asm__ volatile("msr fpcr, %0" : : "r"(control) : "memory"); }

}

FloatingPointSettings::FloatingPointSettings()
    : m_control(controlRegister())
{
    renew();
}

void FloatingPointSettings::renew() { setControlRegister(controlRegister() & ~kCleared); }

FloatingPointSettings::~FloatingPointSettings() { setControlRegister(m_control); }

#else

// Elsewhere the standard library reaches the rounding mode only.
FloatingPointSettings::FloatingPointSettings()
    : m_rounding(std::fegetround())
{
    renew();
}

void FloatingPointSettings::renew() { std::fesetround(FE_TONEAREST); }

FloatingPointSettings::~FloatingPointSettings() { std::fesetround(m_rounding); }

#endif

}
