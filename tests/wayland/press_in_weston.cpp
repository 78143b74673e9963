// Uses the program as a person on a Wayland desktop would: each case starts
// it as a native Wayland client of weston, presses its button with real
// pointer or key events, compares the paint box on weston's screen pixel for
// pixel with the picture it must show, closes the window through the title
// bar Qt draws, and expects exit code 0 and nothing on standard error.

#include "DriverSupport.h"
#include "ExpectedPicture.h"
#include "StoppedProgram.h"
#include "WestonProgram.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Case {
    const char* name;
    QStringList environment;
    int scale;
    // Presses the button; empty when it did what it should, else what went wrong.
    std::function<QString(WestonProgram&, int scale)> press;
};

QString pressAndCompare(WestonProgram& program, int scale, const std::function<void()>& press)
{
    const QSize client = program.waitForClientSize(kDesignClientSize * scale);
    if (client != kDesignClientSize * scale)
        return QStringLiteral("the client area is %1x%2 output pixels, not %3x%4")
            .arg(client.width())
            .arg(client.height())
            .arg(kDesignClientSize.width() * scale)
            .arg(kDesignClientSize.height() * scale);
    press();
    QString failure;
    program.waitForPicture(scale, &failure);
    if (failure.isEmpty())
        program.clickCloseButton();
    return failure;
}

// Three resizes by the compositor of one logical pixel each way, at scale 2:
// each is taken, and the press then draws the picture for the new size.
QString resizeThenPress(WestonProgram& program, int scale)
{
    constexpr int kSteps = 3;
    QSize client = program.waitForClientSize(kDesignClientSize * scale);
    if (client != kDesignClientSize * scale)
        return QStringLiteral("the client area is %1x%2 output pixels before the resizes")
            .arg(client.width())
            .arg(client.height());
    for (int step = 1; step <= kSteps; ++step) {
        const QSize wanted = (kDesignClientSize + QSize(step, step)) * scale;
        client = program.dragToResize(QPoint(scale, scale), wanted);
        // Let go, the window still has it.
        if (client == wanted)
            client = program.waitForClientSize(wanted);
        if (client != wanted)
            return QStringLiteral("resize %1 left the client area at %2x%3 output pixels, not %4x%5")
                .arg(step)
                .arg(client.width())
                .arg(client.height())
                .arg(wanted.width())
                .arg(wanted.height());
    }
    program.click(kButtonCentre, scale);
    QString failure;
    program.waitForPicture(scale, &failure, kDesignClientSize + QSize(kSteps, kSteps));
    if (failure.isEmpty())
        program.clickCloseButton();
    return failure;
}

// A press, and the title bar's close button clicked while the program is
// busy with it: both wait for the stopped program, as on a busy machine, and
// it takes the press first. The close must wait for the drawing, not cut it
// short or be lost, and the program then ends cleanly (see run()).
QString closeDuringADrawing(WestonProgram& program, int /*scale*/)
{
    // The pointer enters while the program runs and can answer the
    // compositor's question whether it still does.
    program.pointAt(kButtonCentre);
    const StoppedProgram stopped(program.processId());
    program.clickHere();
    program.clickCloseButtonFromHere();
    program.waitForFrame();
    return {};
}

// Starts the program for the case, presses, and expects a clean end.
QString run(const QString& path, const Case& testCase)
{
    QElapsedTimer clock;
    clock.start();
    WestonProgram program(path, testCase.environment);
    QString failure = testCase.press(program, testCase.scale);
    std::printf("%s: %lld ms from start to the check\n", testCase.name, clock.elapsed());
    const int exitCode = program.waitForExit();
    if (failure.isEmpty() && exitCode != 0)
        failure = (exitCode == -2 ? QStringLiteral("the program did not end")
                                  : QStringLiteral("the program ended with %1").arg(exitCode))
            + QStringLiteral("; its standard error: %1").arg(program.standardError());
    if (failure.isEmpty() && !program.standardError().isEmpty())
        failure = QStringLiteral("the program wrote to standard error: %1").arg(program.standardError());
    return failure;
}

}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2)
        failTest(QStringLiteral("usage: press_in_weston PROGRAM"));
    const QString& path = arguments[1];

    const std::vector<Case> cases {
        { "click at the design size", {}, 1,
            [](WestonProgram& program, int scale) {
                return pressAndCompare(program, scale, [&] { program.click(kButtonCentre); });
            } },
        { "Space on the focused button", {}, 1,
            [](WestonProgram& program, int scale) {
                return pressAndCompare(program, scale, [&] { program.key(QStringLiteral("space")); });
            } },
        { "QT_SCALE_FACTOR=2: 1259x895 logical, sharp 2x2 blocks", { QStringLiteral("QT_SCALE_FACTOR=2") }, 2,
            [](WestonProgram& program, int scale) {
                return pressAndCompare(program, scale, [&] { program.click(kButtonCentre, scale); });
            } },
        { "QT_SCALE_FACTOR=2: three Super+Shift drags by one logical pixel", { QStringLiteral("QT_SCALE_FACTOR=2") }, 2,
            resizeThenPress },
        // The close request made during the drawing takes effect after it.
        { "close through the title bar during a drawing", {}, 1, closeDuringADrawing },
    };

    std::vector<DriverCase> driverCases;
    driverCases.reserve(cases.size());
    for (const Case& testCase : cases)
        driverCases.push_back({ testCase.name, [&path, &testCase] { return run(path, testCase); } });
    return reportCases(driverCases);
}
