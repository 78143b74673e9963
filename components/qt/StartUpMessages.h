#pragma once

// Qt's messages while the program starts, until its main window is on the
// screen. Qt ends the process with abort() and a core dump when its platform
// cannot start or cannot make a window, after a few lines of its own. Held
// here instead, a fatal one ends the program with one line, what Qt said,
// and exit code 1; a start that goes on lets the held ones out as they were.
namespace StartUpMessages {

void Hold();
// Writes what was held, and from then on passes Qt's messages to the handler
// before as they come.
void Release();

}
