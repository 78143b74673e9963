#pragma once

#include "EscapeTimeRenderer.h"
#include "FloatingPointSettings.h"
#include "HardwareArithmetic.h"
#include "Kernel.h"
#include "PortableArithmetic.h"
#include "TCanvas.h"
#include "VectorRenderer.h"

#include <concepts>
#include <type_traits>

namespace mandelbrot {

// A surface whose set-pixel is known at compile time: the renderer's loops
// are built for it, and its calls inline into them.
template <typename Canvas>
concept FinalCanvas = std::derived_from<Canvas, TCanvas> && std::is_final_v<Canvas>;

#if MANDELBROT_HAS_HARDWARE_EXTENDED
using BestExactArithmetic = HardwareArithmetic;
#else
using BestExactArithmetic = PortableArithmetic;
#endif

// One drawing with the kernel, on TCanvas or on a FinalCanvas, under the
// renderer's own floating-point settings.
template <typename Canvas>
void draw(Kernel kernel, Canvas& canvas)
{
    const CountFunction count = countFunction(kernel);
    const FloatingPointSettings settings;
    if (count != nullptr)
        VectorRenderer<BestExactArithmetic, Canvas>::draw(canvas, count);
    else
        EscapeTimeRenderer<BestExactArithmetic, Canvas>::draw(canvas);
}

}
