#include "Mandelbrot.h"

#include "Drawing.h"
#include "EscapeTimeRenderer.h"
#include "FloatingPointSettings.h"
#include "MandelbrotVariants.h"
#include "PortableArithmetic.h"
#include "ProcessorSupport.h"
#include "VectorKernels.h"

#include <stdexcept>
#include <string>

namespace mandelbrot {

const char* kernelName(Kernel kernel)
{
    switch (kernel) {
    case Kernel::Avx512:
        return "Avx512";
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
    case Kernel::Avx512:
        return MANDELBROT_HAS_AVX512_KERNEL != 0 && processorRunsAvx512();
    case Kernel::Avx2Fma:
        return MANDELBROT_HAS_AVX2_KERNEL != 0 && processorRunsAvx2Fma();
    case Kernel::Baseline:
        return MANDELBROT_HAS_VECTOR_KERNEL != 0;
    case Kernel::Scalar:
        return true;
    }
    return false;
}

Kernel bestKernel()
{
    for (const auto kernel : kKernels) {
        if (canRun(kernel))
            return kernel;
    }
    return Kernel::Scalar;
}

CountFunction countFunction(Kernel kernel)
{
    if (!canRun(kernel)) {
        const std::string name = kernelName(kernel);
        throw std::invalid_argument("the kernel " + (name.empty() ? "asked for" : name)
            + " is not in this build or this processor lacks its instructions");
    }
    switch (kernel) {
#if MANDELBROT_HAS_AVX512_KERNEL
    case Kernel::Avx512:
        return vector_kernel::countAvx512;
#endif
#if MANDELBROT_HAS_AVX2_KERNEL
    case Kernel::Avx2Fma:
        return vector_kernel::countAvx2Fma;
#endif
#if MANDELBROT_HAS_VECTOR_KERNEL
    case Kernel::Baseline:
        return vector_kernel::countBaseline;
#endif
    default:
        return nullptr;
    }
}

void drawWith(Kernel kernel, TCanvas& canvas) { draw(kernel, canvas); }

void DrawMandelbrotPortable(TCanvas& canvas)
{
    const FloatingPointSettings settings;
    EscapeTimeRenderer<PortableArithmetic, TCanvas>::draw(canvas);
}

}

void DrawMandelbrot(TCanvas& canvas) { mandelbrot::draw(mandelbrot::bestKernel(), canvas); }
