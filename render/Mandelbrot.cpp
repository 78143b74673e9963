#include "Mandelbrot.h"

#include "EscapeTimeRenderer.h"
#include "MandelbrotVariants.h"
#include "PortableArithmetic.h"
#include "VectorRenderer.h"

namespace mandelbrot {

namespace {

#if MANDELBROT_HAS_HARDWARE_EXTENDED
using BestExactArithmetic = HardwareArithmetic;
#else
using BestExactArithmetic = PortableArithmetic;
#endif

bool processorHasAvx2Fma()
{
#if MANDELBROT_HAS_AVX2_KERNEL
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
    return false;
#endif
}

}

const char* kernelName(Kernel kernel)
{
    switch (kernel) {
    case Kernel::Avx2Fma:
        return "Avx2Fma";
    case Kernel::Baseline:
        return "Baseline";
    case Kernel::Scalar:
        return "Scalar";
    }
    return "";
}

bool canRun(Kernel kernel)
{
    switch (kernel) {
    case Kernel::Avx2Fma:
        return processorHasAvx2Fma();
    case Kernel::Baseline:
        return MANDELBROT_HAS_VECTOR_KERNEL != 0;
    case Kernel::Scalar:
        return true;
    }
    return false;
}

void drawWith(Kernel kernel, TCanvas& canvas)
{
    switch (kernel) {
    case Kernel::Avx2Fma:
#if MANDELBROT_HAS_AVX2_KERNEL
        VectorRenderer<BestExactArithmetic>::draw(canvas, vector_kernel::countAvx2Fma);
#endif
        return;
    case Kernel::Baseline:
#if MANDELBROT_HAS_VECTOR_KERNEL
        VectorRenderer<BestExactArithmetic>::draw(canvas, vector_kernel::countBaseline);
#endif
        return;
    case Kernel::Scalar:
        EscapeTimeRenderer<BestExactArithmetic>::draw(canvas);
        return;
    }
}

void DrawMandelbrotPortable(TCanvas& canvas)
{
    EscapeTimeRenderer<PortableArithmetic>::draw(canvas);
}

}

void DrawMandelbrot(TCanvas& canvas)
{
    for (const auto kernel : mandelbrot::kKernels) {
        if (mandelbrot::canRun(kernel)) {
            mandelbrot::drawWith(kernel, canvas);
            return;
        }
    }
}
