#pragma once

#include "Mandelbrot.h"
#include "MandelbrotVariants.h"

#include <ostream>
#include <string>
#include <vector>

struct NamedRenderer {
    std::string name;
    void (*draw)(TCanvas&);
};

// Lets a test report name the renderer rather than dump its bytes.
inline void PrintTo(const NamedRenderer& renderer, std::ostream* out) { *out << renderer.name; }

// Every exact renderer this build has.
inline std::vector<NamedRenderer> exactRenderers()
{
    std::vector<NamedRenderer> renderers {
        { "DrawMandelbrot", DrawMandelbrot },
        { "Portable", DrawMandelbrotPortable },
    };
#if MANDELBROT_HAS_HARDWARE_EXTENDED
    renderers.push_back({ "Hardware", DrawMandelbrotHardware });
#endif
    return renderers;
}
