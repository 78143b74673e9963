// Uses the program as a person would, in a real X server: presses its button
// with real pointer and key events and compares the paint box on the screen
// pixel for pixel with the picture it must show, at several sizes; closes the
// window during a drawing and expects the drawing to end first, then the
// program; and starts it with Qt's standard options. Prints each case's
// result and the counts.

#include "DriverSupport.h"
#include "ExpectedPicture.h"
#include "KeptWindowContents.h"
#include "StoppedProgram.h"
#include "XProgram.h"

#include <QGuiApplication>

#include <functional>
#include <vector>

namespace {

QString pressAndCompare(
    const XProgram& program, QSize client, const std::function<void()>& press, const QString& screenshot = QString())
{
    program.resize(client);
    press();
    QString failure;
    const QImage shot = program.waitForPicture(&failure);
    if (!shot.isNull() && !screenshot.isEmpty())
        shot.save(screenshot);
    return failure;
}

// Where the paint box in the kept contents differs from the picture a press
// gives with a client area of that size: empty if nowhere.
QString keptPaintBoxDiffers(const KeptWindowContents& kept, QSize pressedAt)
{
    const QImage window = kept.image();
    // The window's own background, just left of the paint box.
    const QColor background = window.pixelColor(kPaintBoxOrigin.x() / 2, kPaintBoxOrigin.y() + 1);
    QString first;
    const qsizetype differences = countDifferences(window.copy(QRect(kPaintBoxOrigin, kPaintBoxSize)),
        expectedPaintBox(pressedAt, background), &first, visiblePartOfPaintBox(window.size()));
    return differences == 0 ? QString() : QStringLiteral("%1 pixels differ, first %2").arg(differences).arg(first);
}

// A close request made while the program is busy drawing: the press and the
// request both reach the program while it is stopped, as on a busy machine,
// and it finds the request there when the press has begun its drawing. The
// drawing ends first: what the window showed last, as the X server kept it
// past the window's end, is the finished picture. Before the press the window
// shows a smaller press's picture, which this press cannot leave.
QString closeDuringADrawing(XProgram& program, const std::function<void()>& press)
{
    constexpr QSize smaller { 601, 401 };
    if (QString failure = pressAndCompare(program, smaller, press); !failure.isEmpty())
        return failure;
    program.resize(kDesignClientSize);
    QString failure;
    if (program.waitForPicture(&failure, smaller).isNull())
        return failure;
    const KeptWindowContents kept = program.keepContents();
    if (QString differs = keptPaintBoxDiffers(kept, smaller); !differs.isEmpty())
        return QStringLiteral("the kept contents are not what the screen shows: ") + differs;
    {
        const StoppedProgram stopped(program.processId());
        press();
        program.requestClose();
    }
    if (QString ended = endsCleanly(program); !ended.isEmpty())
        return ended;
    if (QString differs = keptPaintBoxDiffers(kept, kDesignClientSize); !differs.isEmpty())
        return QStringLiteral("the window went before its drawing had ended: in what it showed last, ") + differs;
    return {};
}

// Started with these options, the program shows its window, draws on a click
// and ends cleanly when its window is closed.
QString startWithOptions(const QString& path, const QStringList& options, bool withoutDisplay)
{
    XProgram program(path, options, withoutDisplay);
    QString failure;
    program.click(kButtonCentre);
    if (program.waitForPicture(&failure).isNull())
        return failure;
    return closeCleanly(program);
}

}

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3)
        failTest(QStringLiteral("usage: press_in_x_server PROGRAM SCREENSHOT_DIRECTORY"));
    const QString& path = arguments[1];
    const QString& screenshots = arguments[2];

    XProgram program(path);
    const auto click = [&] { program.click(kButtonCentre); };
    const auto key = [&](const char* name) {
        return [&program, name] {
            program.focus();
            program.key(QLatin1String(name));
        };
    };
    const QString display = qEnvironmentVariable("DISPLAY");

    // In order, on one window, each press at another size than the one
    // before so that a press that draws nothing cannot pass.
    const std::vector<DriverCase> cases {
        { "stored place and size",
            [&] {
                return program.geometry() == QRect(kDesignFormPos, kDesignClientSize)
                    ? QString()
                    : QStringLiteral("the window is not at its stored place and size");
            } },
        { "click at the design size",
            [&] {
                return pressAndCompare(
                    program, kDesignClientSize, click, screenshots + QStringLiteral("/design-size.png"));
            } },
        // Even in both directions, so the grid's extra column and row fall outside.
        { "click at 1000x890",
            [&] {
                return pressAndCompare(program, QSize(1000, 890), click, screenshots + QStringLiteral("/resized.png"));
            } },
        { "Space at 1201x899", [&] { return pressAndCompare(program, QSize(1201, 899), key("space")); } },
        { "Return at the design size", [&] { return pressAndCompare(program, kDesignClientSize, key("Return")); } },
        { "keypad Enter at 1000x890", [&] { return pressAndCompare(program, QSize(1000, 890), key("KP_Enter")); } },
        { "shrink, press, grow: only the latest press shows",
            [&] {
                constexpr QSize small { 601, 401 };
                if (QString failure = pressAndCompare(program, small, key("Return")); !failure.isEmpty())
                    return failure;
                program.resize(kDesignClientSize);
                QString failure;
                program.waitForPicture(&failure, small);
                return failure;
            } },
        // A close request made during a drawing takes effect after it.
        { "close during a drawing", [&] { return closeDuringADrawing(program, click); } },
        { "-display names the X server, DISPLAY unset",
            [&] {
                return startWithOptions(path, { QStringLiteral("-display"), display }, true);
            } },
        { "-platform xcb -style Fusion -reverse",
            [&] {
                return startWithOptions(path,
                    { QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("-style"),
                        QStringLiteral("Fusion"), QStringLiteral("-reverse") },
                    false);
            } },
    };
    return reportCases(cases);
}
