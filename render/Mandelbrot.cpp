/*
 * Looks kernels up in a table indexed by the enum's value and starts drawings with them.
 * bestKernel and countFunction both rely on canRun: the one takes the first kernel it accepts, the
 * other throws for a kernel it refuses. The portable drawing bypasses the table and runs the row
 * renderer on integer arithmetic.
 */
#include "Mandelbrot.h"

#include "Drawing.h"
#include "EscapeTimeRenderer.h"
#include "FloatingPointSettings.h"
#include "KernelEntries.h"
#include "MandelbrotVariants.h"
#include "PortableArithmetic.h"

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>

namespace mandelbrot {

namespace {

// The kernel's entry in the table, or null for a value that names none.
const KernelEntry* entryOf(Kernel kernel)
{
    // A negative value converts to a huge index, so the single bounds test rejects it too.
    const auto index = static_cast<std::size_t>(kernel);
    return index < std::size(kKernelEntries) ? &kKernelEntries[index] : nullptr;
}

}

const char* kernelName(Kernel kernel)
{
    const KernelEntry* entry = entryOf(kernel);
    return entry != nullptr ? entry->name : "";
}

bool canRun(Kernel kernel)
{
    const KernelEntry* entry = entryOf(kernel);
    // A null processorRunsIt means no demand on the processor, and is tested before the call.
    return entry != nullptr && entry->built && (entry->processorRunsIt == nullptr || entry->processorRunsIt());
}

Kernel bestKernel()
{
    for (const auto kernel : kKernels) {
        if (canRun(kernel))
            return kernel;
    }
    return kKernels[std::size(kKernels) - 1];
}

CountFunction countFunction(Kernel kernel)
{
    if (!canRun(kernel)) {
        const std::string name = kernelName(kernel);
        throw std::invalid_argument("the kernel " + (name.empty() ? "asked for" : name)
            + " is not in this build or this processor lacks its instructions");
    }
    return entryOf(kernel)->count;
}

void drawWith(Kernel kernel, TCanvas& canvas) { draw(kernel, canvas); }

void DrawMandelbrotPortable(TCanvas& canvas)
{
    // Has to outlive the drawing: its destructor restores the thread's own settings, also when the
    // canvas throws.
    const FloatingPointSettings settings;
    EscapeTimeRenderer<PortableArithmetic, TCanvas>::draw(canvas);
}

}

void DrawMandelbrot(TCanvas& canvas) { mandelbrot::draw(mandelbrot::bestKernel(), canvas); }
