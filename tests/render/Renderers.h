#pragma once

#include "Mandelbrot.h"
#include "MandelbrotVariants.h"
#include "RecordingCanvas.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

struct NamedRenderer {
    std::string name;
    std::function<void(TCanvas&)> draw;
    // False for a kernel this build lacks or this processor cannot run; its
    // tests are reported as skipped, by name.
    bool runsHere { true };
};

// Lets a test report name the renderer rather than dump its bytes.
inline void PrintTo(const NamedRenderer& renderer, std::ostream* out) { *out << renderer.name; }

// Every exact renderer: the program's choice, on any surface and with its
// loops built for the surface's own final class, each kernel forced in turn,
// and the scalar kernel with the exact points on integers. Each draws on a
// RecordingCanvas.
inline std::vector<NamedRenderer> exactRenderers()
{
    std::vector<NamedRenderer> renderers {
        { "DrawMandelbrot", [](TCanvas& canvas) { DrawMandelbrot(canvas); } },
        { "DrawMandelbrotOnFinalSurface",
            [](TCanvas& canvas) { DrawMandelbrot(dynamic_cast<RecordingCanvas&>(canvas)); } },
    };
    for (const auto kernel : mandelbrot::kKernels) {
        renderers.push_back({ mandelbrot::kernelName(kernel),
            [kernel](TCanvas& canvas) { mandelbrot::drawWith(kernel, canvas); }, mandelbrot::canRun(kernel) });
    }
    renderers.push_back({ "Portable", mandelbrot::DrawMandelbrotPortable });
    return renderers;
}
