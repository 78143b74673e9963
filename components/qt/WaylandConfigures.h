#pragma once

#include <cstdint>

// What the compositor's configure events asked of the window, as Qt's Wayland
// plugin reports applying them on its logging category qt.qpa.wayland: a
// size, or none, which leaves the size to the window. Qt 6.4 answers a
// configure without a size by taking its own frame size, with its title bar's
// margins rounded to whole logical pixels, back as the window's size; under a
// scale factor that makes the margins fractional, that grows the window. The
// form holds its size against that, and takes every size a configure carries.
namespace WaylandConfigures {

struct Received {
    // How many configures have been applied so far.
    std::uint64_t count = 0;
    // Whether the last one left the size to the window.
    bool sizeLeftToWindow = false;
};

// Starts watching, once the platform runs. The category's messages still go
// out where the logging rules ask for them, and only there.
void Watch();
Received Last();

}
