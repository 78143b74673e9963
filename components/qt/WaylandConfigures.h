#pragma once

// Whether the compositor's last configure event asked the window for a size,
// or left the size to the window. Qt 6.4's Wayland plugin answers a configure
// without a size by taking its own frame size, with its title bar's margins
// rounded to whole logical pixels, back as the window's size: under a scale
// factor that makes the margins fractional, the window grows by a logical
// pixel each way at every such configure (when it first shows, at every
// activation change, when it leaves the maximised state). The form holds its
// size against that, and takes every size a configure carries.
//
// Qt 6.4 tells whether there was a size only in its debug message on the
// logging category qt.qpa.wayland, read here; neither its public interface
// nor QtWaylandClient's keeps it (the xdg-shell plugin does). From Qt 6.5 on,
// the plugin keeps the size exactly, and nothing is read.
namespace WaylandConfigures {

// Starts watching, once the platform runs. The category's messages still go
// out where the logging rules ask for them, and only there.
void Watch();
// Reported once the plugin has resized the window, before the resize reaches
// the window.
bool LastLeftSizeToWindow();

}
