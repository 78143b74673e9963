/*
 * Decides whether the vector kernels can run, from CPUID's feature bits and the register state the
 * operating system has enabled. The answers are read once, on first use, and kept for later calls.
 * Both must agree, since a processor may have instructions whose registers the system does not
 * save. On other processors or compilers the answer is a plain no.
 */
#include "ProcessorSupport.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#    include <cpuid.h>
#    include <cstdint>
#endif

namespace mandelbrot {

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))

namespace {

// Zero means absent, so whatever cannot be read makes the checks fail.
struct Features {
    std::uint32_t basicEcx = 0;    // leaf 1
    std::uint32_t extendedEbx = 0; // leaf 7, subleaf 0
    std::uint64_t savedState = 0;  // XCR0, where the operating system enables XGETBV
};

// Leaf 1, ECX.
constexpr std::uint32_t kSse3 = 1u << 0;
constexpr std::uint32_t kSsse3 = 1u << 9;
constexpr std::uint32_t kFma = 1u << 12;
constexpr std::uint32_t kSse41 = 1u << 19;
constexpr std::uint32_t kSse42 = 1u << 20;
constexpr std::uint32_t kPopcnt = 1u << 23;
constexpr std::uint32_t kXsave = 1u << 26;
constexpr std::uint32_t kOsXsave = 1u << 27;
constexpr std::uint32_t kAvx = 1u << 28;
constexpr std::uint32_t kF16c = 1u << 29;
// Leaf 7, EBX.
constexpr std::uint32_t kAvx2 = 1u << 5;
constexpr std::uint32_t kAvx512F = 1u << 16;
// XCR0: the state components the operating system saves on a switch.
constexpr std::uint64_t kSseState = 1u << 1;
constexpr std::uint64_t kAvxState = 1u << 2;
constexpr std::uint64_t kOpmaskState = 1u << 5;
constexpr std::uint64_t kZmmUpperHalvesState = 1u << 6;
constexpr std::uint64_t kUpperZmmState = 1u << 7;

constexpr std::uint32_t kAvxFamily = kSse3 | kSsse3 | kSse41 | kSse42 | kPopcnt | kXsave | kOsXsave | kAvx;

Features readFeatures()
{
    Features features;
    unsigned eax = 0;
    unsigned ebx = 0;
    unsigned ecx = 0;
    unsigned edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0)
        return features;
    features.basicEcx = ecx;
    // The call returns 0 if the processor has no leaf 7; the AVX2 and AVX-512 bits then stay
    // clear.
    if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) != 0)
        features.extendedEbx = ebx;
    // XGETBV is an invalid instruction unless the system has set OSXSAVE, so the bit is tested
    // first.
    if ((features.basicEcx & kOsXsave) != 0) {
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
        // XGETBV returns the register in two halves, the high one in EDX.
        features.savedState = (std::uint64_t { high } << 32) | low;
    }
    return features;
}

// The processor does not change while the program runs.
const Features& features()
{
    static const Features read = readFeatures();
    return read;
}

// Every requested bit must be set, not just one: 0x3 against a mask of 0x6 leaves 0x2 and fails.
bool has(std::uint32_t word, std::uint32_t bits) { return (word & bits) == bits; }
bool saves(std::uint64_t bits) { return (features().savedState & bits) == bits; }

}

bool processorRunsAvx2Fma()
{
    return has(features().basicEcx, kAvxFamily | kFma) && has(features().extendedEbx, kAvx2)
        && saves(kSseState | kAvxState);
}

// The state mask comes to 0xe6. A system that saves only 0x7 passes the AVX2 check above but fails
// here.
bool processorRunsAvx512()
{
    // Some compilers take AVX-512 Foundation to imply FMA and F16C too.
    return has(features().basicEcx, kAvxFamily | kFma | kF16c) && has(features().extendedEbx, kAvx2 | kAvx512F)
        && saves(kSseState | kAvxState | kOpmaskState | kZmmUpperHalvesState | kUpperZmmState);
}

#else

bool processorRunsAvx2Fma() { return false; }
bool processorRunsAvx512() { return false; }

#endif

}
