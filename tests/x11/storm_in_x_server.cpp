// An impatient person: several hundred random events sent while drawings
// run, through the X server, as a person's hands and window manager would
// send them. Afterwards the program must still run, and the next press at the
// design size must give the exact picture.

#include "DriverSupport.h"
#include "ExpectedPicture.h"
#include "XProgram.h"

#include <QGuiApplication>
#include <QRandomGenerator>

#include <cstdio>

namespace {

constexpr int kEvents = 400;
// A fixed seed makes every run send the same sequence of events, though their timing against the
// drawings can vary.
constexpr quint32 kSeed = 20261222;
constexpr QSize kLargest { 3000, 2000 };
const QStringList kKeys { QStringLiteral("space"), QStringLiteral("Return"), QStringLiteral("Tab"),
    QStringLiteral("Escape"), QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("q") };

}

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2)
        failTest(QStringLiteral("usage: storm_in_x_server PROGRAM"));

    XProgram program(arguments[1]);
    QRandomGenerator random(kSeed);
    // Follows the window's map state from the requests made here, without asking the server.
    bool mapped = true;
    for (int n = 0; n < kEvents; ++n) {
        // Of six equally likely values two press the button, so about a third of the rounds can
        // start a drawing.
        switch (random.bounded(6)) {
        case 0:
        case 1:
            // An unmapped window cannot receive the pointer, and the click would land on whatever
            // lies there instead.
            if (mapped)
                program.click(kButtonCentre);
            break;
        case 2:
            if (mapped)
                program.click(QPoint(random.bounded(kLargest.width()), random.bounded(kLargest.height())));
            break;
        case 3:
            program.key(kKeys[random.bounded(kKeys.size())]);
            break;
        case 4:
            // Sizes run from 1 to 3000 by 1 to 2000, as X allows no zero width or height. Not
            // waiting lets further events pile up behind a drawing.
            program.resizeWithoutWaiting(
                QSize(1 + random.bounded(kLargest.width()), 1 + random.bounded(kLargest.height())));
            break;
        default:
            mapped ? program.unmap() : program.map();
            mapped = !mapped;
            break;
        }
        if (!program.running())
            failTest(QStringLiteral("the program ended during event %1").arg(n));
    }
    std::printf("%d events sent; the program still runs\n", kEvents);

    // The last toggle may have left the window unmapped, and the closing click and screenshot need
    // it on the screen.
    if (!mapped)
        program.map();
    program.resize(kDesignClientSize);
    program.click(kButtonCentre);
    return reportCases({
        { "press after the storm: the paint box shows the exact picture",
            [&] {
                QString failure;
                // The returned image is not needed: failure stays empty when the picture comes.
                program.waitForPicture(&failure);
                return failure;
            } },
        { "close after the storm: the program ends cleanly", [&] { return closeCleanly(program); } },
    });
}
