#pragma once

#include "DrawingStage.h"

#include <QImage>
#include <QString>

#include <functional>

// What a driver lends the close-during-a-drawing check: the program's
// process, its window at the design size, and how to press its button, ask
// its window to close and grab its paint box from the screen.
struct DrawingToClose {
    qint64 pid;
    std::function<void()> press;
    std::function<void()> requestClose;
    std::function<QImage()> paintBoxOnScreen;
};

// Presses the button and lets the program run in short slices until the
// screen shows the drawing under way; asks the window to close while the
// program is stopped there; then lets it run on until the screen shows more
// of the picture, not yet all of it: the drawing had begun and not ended when
// the close went out. Leaves the program running freely. Empty when all of
// that was seen, else what was.
QString closeDuringADrawing(const DrawingToClose& program);
