#include "Mandelbrot.h"

#include "EscapeTimeRenderer.h"
#include "MandelbrotVariants.h"
#include "PortableArithmetic.h"

void DrawMandelbrotPortable(TCanvas& canvas)
{
    EscapeTimeRenderer<PortableArithmetic>::draw(canvas);
}

#if MANDELBROT_HAS_HARDWARE_EXTENDED
void DrawMandelbrotHardware(TCanvas& canvas)
{
    EscapeTimeRenderer<HardwareArithmetic>::draw(canvas);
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
