/*
 * Runs a program as a Wayland client under weston and works its window from outside, as a user
 * would. The constructor starts the process and returns once the window shows in weston's scene
 * graph. Pointer and key methods ask the scene graph afresh where the client area lies, turn that
 * into a point on the output and hand it to xdotool, which acts on the X display holding weston's
 * own window. Pictures come back through weston-screenshooter and are polled until they match the
 * expected one or time runs out. waitForExit comes last, as it collects the exit code and standard
 * error.
 */
#include "WestonProgram.h"

#include "DriverSupport.h"
#include "ExpectedPicture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

namespace {

constexpr int kPollMs = 20;

// Each pixel as a scale x scale block.
QImage inBlocks(const QImage& image, int scale)
{
    // Integer division picks the source pixel: at scale 2, columns 4 and 5 both read column 2. The
    // format is the one screenshot() converts to, so that the two can be compared.
    QImage blocks(image.size() * scale, QImage::Format_RGB32);
    for (int y = 0; y < blocks.height(); ++y)
        for (int x = 0; x < blocks.width(); ++x)
            blocks.setPixel(x, y, image.pixel(x / scale, y / scale));
    return blocks;
}

}

WestonProgram::WestonProgram(const QString& path, const QStringList& environment)
{
    QProcessEnvironment programEnvironment = QProcessEnvironment::systemEnvironment();
    // Without DISPLAY the program has no X server to fall back on. Only its own environment loses
    // it: the tools started by run() inherit the test's, where xdotool still needs it.
    programEnvironment.remove(QStringLiteral("DISPLAY"));
    // Split at the first equals sign only, so A=b=c sets A to b=c. A setting given here replaces
    // an inherited one.
    for (const QString& setting : environment)
        programEnvironment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    m_process.setProcessEnvironment(programEnvironment);
    // Standard output passes through to the test's, while standard error stays captured for the
    // failure message below and for waitForExit.
    m_process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    m_process.start(path, QStringList());
    if (!m_process.waitForStarted(kDriverTimeoutMs))
        failTest(QStringLiteral("the program did not start"));

    const QStringList screen = xdotool({ QStringLiteral("getdisplaygeometry") }).split(QLatin1Char(' '));
    m_xScreen = QSize(screen.value(0).toInt(), screen.value(1).toInt());

    // An empty rectangle means the window is not mapped yet. A program that has already ended
    // stops the wait at once instead of using up the timeout.
    const QDeadlineTimer deadline(kDriverTimeoutMs);
    while (clientArea().isEmpty()) {
        if (deadline.hasExpired() || m_process.state() != QProcess::Running)
            failTest(QStringLiteral("the program's window did not come: %1")
                         .arg(QString::fromLocal8Bit(m_process.readAllStandardError())));
        QThread::msleep(kPollMs);
    }
}

QString WestonProgram::run(const QString& program, const QStringList& arguments, const QString& directory) const
{
    // Blocks until the tool ends. Failing to start, running out of time, crashing and a nonzero
    // exit code all fail the test, with the tool's standard error in the message.
    QProcess process;
    if (!directory.isEmpty())
        process.setWorkingDirectory(directory);
    process.start(program, arguments);
    if (!process.waitForFinished(kDriverTimeoutMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        failTest(QStringLiteral("%1 %2 failed: %3")
                     .arg(program, arguments.join(QLatin1Char(' ')),
                         QString::fromLocal8Bit(process.readAllStandardError())));
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString WestonProgram::xdotool(const QStringList& arguments) const
{
    return run(QStringLiteral("xdotool"), arguments).trimmed();
}

// The opaque part of the program's top-level view: its client area, without
// the title bar and frame that Qt draws around it.
QRect WestonProgram::clientArea() const
{
    const QString graph = run(QStringLiteral("weston-debug"), { QStringLiteral("scene-graph") });
    // The process id keeps another program's window of the same title from matching. The dot does
    // not match a line break, so role, id and title must stand on one line.
    const QRegularExpression view(
        QStringLiteral("role xdg_toplevel, PID %1, .*top-level window 'Form1'").arg(m_process.processId()));
    const qsizetype start = graph.indexOf(view);
    if (start < 0)
        return QRect();
    // The search begins at the view found above, so opaque regions listed before it are passed
    // over.
    static const QRegularExpression opaque(
        QStringLiteral(R"(\[opaque: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\])"));
    const QRegularExpressionMatch match = opaque.match(graph, start);
    if (!match.hasMatch())
        return QRect();
    // Weston's second corner lies just outside the region, while QRect's lies inside, hence the 1
    // taken off: (10, 20) -> (110, 70) becomes a right edge of 109, a bottom edge of 69 and a size
    // of 100 x 50.
    return QRect(QPoint(match.captured(1).toInt(), match.captured(2).toInt()),
        QPoint(match.captured(3).toInt() - 1, match.captured(4).toInt() - 1));
}

// Returns the size last seen, even when time runs out, so the caller has to compare it with the
// one it wanted.
QSize WestonProgram::waitForClientSize(QSize size) const
{
    const QDeadlineTimer deadline(kDriverTimeoutMs);
    QSize seen = clientArea().size();
    while (seen != size && !deadline.hasExpired()) {
        QThread::msleep(kPollMs);
        seen = clientArea().size();
    }
    return seen;
}

// The pointer enters weston's window from outside it, as a person's does:
// weston's X11 backend follows the pointer only once it has entered.
QStringList WestonProgram::pointerFromOutside(QPoint outputPoint) const
{
    // A moment's rest on the target, as a hand has, before anything else.
    return { QStringLiteral("mousemove"), QString::number(m_xScreen.width() - 1),
        QString::number(m_xScreen.height() - 1), QStringLiteral("mousemove"), QString::number(outputPoint.x()),
        QString::number(outputPoint.y()), QStringLiteral("sleep"), QStringLiteral("0.05") };
}

void WestonProgram::click(QPoint clientPoint, int scale) const
{
    // The client area is in output pixels and clientPoint in the window's own units: at scale 2,
    // (10, 20) lies 20 right and 40 down from the corner.
    xdotool(pointerFromOutside(clientArea().topLeft() + clientPoint * scale)
        << QStringLiteral("click") << QStringLiteral("1"));
}

// Qt's own title bar, 30 pixels high, with its close button at the right end.
QPoint WestonProgram::closeButton() const
{
    const QRect client = clientArea();
    return QPoint(client.right() - 13, client.top() - 15);
}

void WestonProgram::clickCloseButton() const
{
    xdotool(pointerFromOutside(closeButton()) << QStringLiteral("click") << QStringLiteral("1"));
}

void WestonProgram::pointAt(QPoint clientPoint) const
{
    xdotool(pointerFromOutside(clientArea().topLeft() + clientPoint));
}

// Presses where the pointer already rests, for instance after pointAt, so the window sees no leave
// or enter in between.
void WestonProgram::clickHere() const { xdotool({ QStringLiteral("click"), QStringLiteral("1") }); }

// Goes straight to the button without passing outside, so weston must already be following the
// pointer.
void WestonProgram::clickCloseButtonFromHere() const
{
    const QPoint close = closeButton();
    xdotool({ QStringLiteral("mousemove"), QString::number(close.x()), QString::number(close.y()),
        QStringLiteral("click"), QStringLiteral("1") });
}

void WestonProgram::key(const QString& name) const
{
    const QRect client = clientArea();
    xdotool(pointerFromOutside(client.topLeft() + QPoint(5, 5)) << QStringLiteral("key") << name);
}

void WestonProgram::waitForFrame() const { screenshot(); }

QSize WestonProgram::dragToResize(QPoint delta, QSize wanted) const
{
    // Just inside the bottom right corner, so that the drag pulls those two edges.
    const QPoint start = clientArea().bottomRight() - QPoint(20, 20);
    const QPoint end = start + delta;
    xdotool(pointerFromOutside(start) << QStringLiteral("keydown") << QStringLiteral("super")
                                      << QStringLiteral("keydown") << QStringLiteral("shift")
                                      << QStringLiteral("mousedown") << QStringLiteral("1")
                                      << QStringLiteral("mousemove") << QString::number(end.x())
                                      << QString::number(end.y()));
    // The button stays down until the window has taken the size the
    // compositor's configure carried: let go sooner, and the resize may end
    // before that configure went out.
    const QSize reached = waitForClientSize(wanted);
    // Reached after a timeout too, since waitForClientSize only returns: a button or key left down
    // would spoil the input that follows.
    xdotool({ QStringLiteral("mouseup"), QStringLiteral("1"), QStringLiteral("keyup"), QStringLiteral("shift"),
        QStringLiteral("keyup"), QStringLiteral("super") });
    return reached;
}

QImage WestonProgram::screenshot() const
{
    // A fresh directory for each shot, so the only PNG in it is this one, whatever name the tool
    // gives it. It is deleted on return, after the image has been loaded.
    QTemporaryDir directory;
    run(QStringLiteral("weston-screenshooter"), {}, directory.path());
    const QStringList shots = QDir(directory.path()).entryList({ QStringLiteral("*.png") });
    if (shots.isEmpty())
        failTest(QStringLiteral("weston-screenshooter wrote no screenshot"));
    return QImage(QDir(directory.path()).filePath(shots.first())).convertToFormat(QImage::Format_RGB32);
}

QImage WestonProgram::waitForPicture(int scale, QString* failure, QSize clientSize) const
{
    // Read once, before the loop, so the window must already have its final place and size.
    const QRect client = clientArea();
    const QRect paintBox(client.topLeft() + kPaintBoxOrigin * scale, kPaintBoxSize * scale);
    const QDeadlineTimer deadline(kDriverTimeoutMs);
    qsizetype differences = -1;
    QString first;
    do {
        QImage shot = screenshot();
        // The window's own background, just left of the paint box.
        const QColor background
            = shot.pixelColor(client.topLeft() + QPoint(kPaintBoxOrigin.x() / 2, kPaintBoxOrigin.y() + 1) * scale);
        // Rebuilt for each shot, because the background is taken from that same shot.
        const QImage expected = inBlocks(expectedPaintBox(clientSize, background), scale);
        differences = countDifferences(shot.copy(paintBox), expected, &first);
        if (differences == 0)
            return shot;
        QThread::msleep(kPollMs);
    } while (!deadline.hasExpired());
    *failure = QStringLiteral("%1 pixels of the paint box differ, first %2").arg(differences).arg(first);
    // A null image tells the caller of the timeout; failure is written only then.
    return QImage();
}

int WestonProgram::waitForExit()
{
    if (!m_process.waitForFinished(kDriverTimeoutMs)) {
        // The second wait lets the killed process end before its remaining standard error is read.
        // The result is -2 here, -1 after a crash and otherwise the program's own exit code.
        m_process.kill();
        m_process.waitForFinished(kDriverTimeoutMs);
        m_standardError = QString::fromLocal8Bit(m_process.readAllStandardError());
        return -2;
    }
    m_standardError = QString::fromLocal8Bit(m_process.readAllStandardError());
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}
