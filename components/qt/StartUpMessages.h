#pragma once

// Qt's messages while the program starts, until its main window is on the
// screen. Qt ends the process with abort() and a core dump when its platform
// cannot start or cannot make a window, and when QT_FATAL_WARNINGS or
// QT_FATAL_CRITICALS make a message fatal. Held here instead, a fatal one
// ends the program with the debug output asked for, as Qt writes it, and then
// one line: what Qt said, and exit code 1. A start that goes on lets the held
// ones out as they were.
namespace StartUpMessages {

void Hold();
// Writes what was held, and from then on passes Qt's messages to the handler
// before as they come.
void Release();

}
