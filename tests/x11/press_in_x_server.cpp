// Uses the program as a person would, in a real X server: presses its button
// with a real pointer event and compares the paint box on the screen pixel
// for pixel with the picture it must show; does it again by keyboard and
// after resizing the window; then closes the window and expects a clean end.

#include "ExpectedPicture.h"
#include "XProgram.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3)
        XProgram::fail(QStringLiteral("usage: press_in_x_server PROGRAM SCREENSHOT_DIRECTORY"));
    const QString screenshots = arguments[2];

    XProgram program(arguments[1]);
    if (program.geometry() != QRect(QPoint(131, 81), kDesignClientSize))
        XProgram::fail(QStringLiteral("the window is not at its stored place and size"));

    program.click(XProgram::kButtonCentre);
    program.waitForPicture(QStringLiteral("click at the design size")).save(screenshots + QStringLiteral("/design-size.png"));
    std::printf("click at the design size: the paint box shows the exact picture\n");

    // Even in both directions, so the grid's extra column and row fall outside.
    program.resize(QSize(1000, 890));
    program.click(XProgram::kButtonCentre);
    program.waitForPicture(QStringLiteral("click after a resize")).save(screenshots + QStringLiteral("/resized.png"));
    std::printf("click at 1000x890: the paint box shows the exact picture\n");

    // The button holds the focus, and Space presses it.
    program.resize(QSize(1201, 899));
    program.focus();
    program.key(QStringLiteral("space"));
    program.waitForPicture(QStringLiteral("Space at 1201x899"));
    std::printf("Space at 1201x899: the paint box shows the exact picture\n");

    // A close request made during a drawing takes effect after it.
    program.resize(kDesignClientSize);
    program.click(XProgram::kButtonCentre);
    program.requestClose();
    const int exitCode = program.waitForExit();
    if (exitCode != 0)
        XProgram::fail(QStringLiteral("closing the window ended the program with %1").arg(exitCode));
    std::printf("close during a drawing: the program ended cleanly\n");
    std::printf("4 passed, 0 failed\n");
    return 0;
}
