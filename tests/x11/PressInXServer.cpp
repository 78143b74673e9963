// Uses the program as a person would, in a real X server: starts it, presses
// its button with a real pointer event, and compares the paint box on the
// screen pixel for pixel with the picture it must show; then resizes the
// window and does it again.

#include "ExpectedPicture.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <cstdio>
#include <optional>

namespace {

constexpr int kStartTimeoutMs = 20'000;
constexpr int kPictureTimeoutMs = 60'000;
constexpr int kPollMs = 100;
constexpr QPoint kButtonCentre { 480 + 168 / 2, 816 + 64 / 2 };

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "FAIL: %s\n", qPrintable(what));
    std::exit(1);
}

QString xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(kStartTimeoutMs) || process.exitCode() != 0)
        fail(QStringLiteral("xdotool %1 failed: %2").arg(arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(process.readAllStandardError())));
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// The window's position on the screen and its size.
QRect geometryOf(const QString& window)
{
    QRect rect;
    for (const QString& line : xdotool({ QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window }).split(QLatin1Char('\n'))) {
        const auto parts = line.split(QLatin1Char('='));
        if (parts.size() != 2)
            continue;
        const int value = parts[1].toInt();
        if (parts[0] == QLatin1String("X"))
            rect.moveLeft(value);
        else if (parts[0] == QLatin1String("Y"))
            rect.moveTop(value);
        else if (parts[0] == QLatin1String("WIDTH"))
            rect.setWidth(value);
        else if (parts[0] == QLatin1String("HEIGHT"))
            rect.setHeight(value);
    }
    return rect;
}

QImage screenshotOf(const QString& window)
{
    return QGuiApplication::primaryScreen()->grabWindow(window.toULongLong()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Waits until the paint box on the screen shows the expected picture, and
// returns the last screenshot; fails with the differences if it never does.
QImage waitForPicture(const QString& window, QSize client, const QString& stage)
{
    const QDeadlineTimer deadline(kPictureTimeoutMs);
    qsizetype differences = -1;
    QString first;
    QImage shot;
    do {
        shot = screenshotOf(window);
        if (shot.size() == client) {
            // The window's own background, just left of the paint box.
            const QColor background = shot.pixelColor(kPaintBoxOrigin.x() / 2, kPaintBoxOrigin.y() + 1);
            const QImage paintBox = shot.copy(QRect(kPaintBoxOrigin, kPaintBoxSize));
            differences = countDifferences(paintBox, expectedPaintBox(client, background), &first, visiblePartOfPaintBox(client));
            if (differences == 0)
                return shot;
        }
        QThread::msleep(kPollMs);
    } while (!deadline.hasExpired());
    fail(QStringLiteral("%1: window %2x%3, %4 pixels of the paint box differ, first %5")
             .arg(stage).arg(shot.width()).arg(shot.height()).arg(differences).arg(first));
}

void click(const QString& window, QPoint clientPoint)
{
    const QPoint onScreen = geometryOf(window).topLeft() + clientPoint;
    xdotool({ QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(onScreen.x()), QString::number(onScreen.y()) });
    xdotool({ QStringLiteral("click"), QStringLiteral("1") });
}

void resize(const QString& window, QSize client)
{
    xdotool({ QStringLiteral("windowsize"), window, QString::number(client.width()), QString::number(client.height()) });
    const QDeadlineTimer deadline(kStartTimeoutMs);
    while (geometryOf(window).size() != client) {
        if (deadline.hasExpired())
            fail(QStringLiteral("the window did not take the size %1x%2").arg(client.width()).arg(client.height()));
        QThread::msleep(kPollMs);
    }
}

}

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3)
        fail(QStringLiteral("usage: PressInXServer PROGRAM SCREENSHOT_DIRECTORY"));
    const QString screenshots = arguments[2];

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(arguments[1], QStringList());
    if (!program.waitForStarted(kStartTimeoutMs))
        fail(QStringLiteral("the program did not start"));
    const QString window = xdotool({ QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral("^Form1$") }).section(QLatin1Char('\n'), 0, 0);

    if (geometryOf(window) != QRect(QPoint(131, 81), kDesignClientSize))
        fail(QStringLiteral("the window is not at its stored place and size"));
    click(window, kButtonCentre);
    waitForPicture(window, kDesignClientSize, QStringLiteral("press at the design size")).save(screenshots + QStringLiteral("/design-size.png"));
    std::printf("design size: the paint box matches the expected picture\n");

    // Even in both directions, so the grid's extra column and row fall outside.
    const QSize resized(1000, 890);
    resize(window, resized);
    click(window, kButtonCentre);
    waitForPicture(window, resized, QStringLiteral("press after a resize")).save(screenshots + QStringLiteral("/resized.png"));
    std::printf("resized to 1000x890: the paint box matches the expected picture\n");

    program.terminate();
    program.waitForFinished(kStartTimeoutMs);
    std::printf("1 passed, 0 failed\n");
    return 0;
}
