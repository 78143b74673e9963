#include "Mandelbrot.h"

#include "InterleavedRenderer.h"
#include "MandelbrotVariants.h"
#include "PortableArithmetic.h"

namespace {

// Chosen by measurement: enough orbits to cover one iteration's latency.
constexpr int kHardwareLanes = 4;
constexpr int kPortableLanes = 4;

}

void DrawMandelbrotPortable(TCanvas& canvas)
{
    InterleavedRenderer<PortableArithmetic, kPortableLanes>::draw(canvas);
}

#if MANDELBROT_HAS_HARDWARE_EXTENDED
void DrawMandelbrotHardware(TCanvas& canvas)
{
    InterleavedRenderer<HardwareArithmetic, kHardwareLanes>::draw(canvas);
}
#endif

void DrawMandelbrot(TCanvas& canvas)
{
#if MANDELBROT_HAS_HARDWARE_EXTENDED
    DrawMandelbrotHardware(canvas);
#else
    DrawMandelbrotPortable(canvas);
#endif
}
