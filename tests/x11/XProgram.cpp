/*
 * Drives the tested program from outside its process. The constructor starts it and looks up its
 * window id once; the input, size and mapping methods then each run a short-lived xdotool,
 * addressing the window by that id except for key presses. Close requests, screenshots and kept
 * contents go through this process's own Qt and X connection instead, so a QGuiApplication on X11
 * must exist before they are used. Anything that takes effect later is polled against a deadline,
 * and xdotool failures end in failTest.
 */
#include "XProgram.h"

#include "DriverSupport.h"
#include "ExpectedPicture.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcessEnvironment>
#include <QScreen>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// Bounds both the wait for a picture and the wait for the program's end, since a running drawing
// may have to finish before either.
constexpr int kPictureTimeoutMs = 60'000;
constexpr int kPollMs = 50;

// Interns the name, creating the atom if the server has none yet, and blocks for the reply.
// Without a reply the result is XCB_ATOM_NONE. The reply is allocated by xcb and is the caller's
// to free.
xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t result = reply != nullptr ? reply->atom : xcb_atom_t { XCB_ATOM_NONE };
    std::free(reply);
    return result;
}

}

XProgram::XProgram(const QString& path, const QStringList& arguments, bool withoutDisplay)
{
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    if (withoutDisplay) {
        // Only the child loses DISPLAY; the xdotool runs and this process keep theirs. The
        // environment must be set before start() to have an effect.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        m_process.setProcessEnvironment(environment);
    }
    m_process.start(path, arguments);
    if (!m_process.waitForStarted(kDriverTimeoutMs))
        failTest(QStringLiteral("the program did not start"));
    // With --sync the search blocks until a visible window has exactly this title, so no polling
    // is needed here. If several match, the first id is taken.
    m_window = xdotool({ QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                           QStringLiteral("--name"), QStringLiteral("^Form1$") })
                   .section(QLatin1Char('\n'), 0, 0);
}

QString XProgram::xdotool(const QStringList& arguments) const
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(kDriverTimeoutMs) || process.exitCode() != 0)
        failTest(QStringLiteral("xdotool %1 failed: %2")
                     .arg(arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(process.readAllStandardError())));
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

QRect XProgram::geometry() const
{
    // A default QRect is empty, with right one less than left. Moving keeps the width and setWidth
    // keeps the left edge, so the order of the lines does not matter: X=100 gives left 100 and
    // right 99, then WIDTH=601 gives right 700.
    QRect rect;
    for (const QString& line : xdotool({ QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), m_window })
                                   .split(QLatin1Char('\n'))) {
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

void XProgram::click(QPoint clientPoint) const
{
    // Relative to the window, so that a point off the screen is still meant:
    // the X server then puts the pointer at the screen's edge.
    xdotool({ QStringLiteral("mousemove"), QStringLiteral("--window"), m_window, QString::number(clientPoint.x()),
        QString::number(clientPoint.y()), QStringLiteral("click"), QStringLiteral("1") });
}

// Names no window, so the key goes to whichever window has the input focus; call focus() first
// when it must reach the program.
void XProgram::key(const QString& name) const { xdotool({ QStringLiteral("key"), name }); }

void XProgram::focus() const { xdotool({ QStringLiteral("windowfocus"), QStringLiteral("--sync"), m_window }); }

void XProgram::resizeWithoutWaiting(QSize client) const
{
    xdotool(
        { QStringLiteral("windowsize"), m_window, QString::number(client.width()), QString::number(client.height()) });
}

void XProgram::resize(QSize client) const
{
    resizeWithoutWaiting(client);
    const QDeadlineTimer deadline(kDriverTimeoutMs);
    // A size change is only a request, which takes effect some time after xdotool returns, so the
    // size is read back until it matches.
    while (geometry().size() != client) {
        if (deadline.hasExpired())
            failTest(QStringLiteral("the window did not take the size %1x%2").arg(client.width()).arg(client.height()));
        QThread::msleep(kPollMs);
    }
}

void XProgram::unmap() const { xdotool({ QStringLiteral("windowunmap"), m_window }); }

void XProgram::map() const { xdotool({ QStringLiteral("windowmap"), QStringLiteral("--sync"), m_window }); }

void XProgram::requestClose() const
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = m_window.toUInt();
    message.type = atom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    xcb_send_event(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    // The reply's content is of no interest. Waiting for it flushes the connection, and as the
    // server handles a connection's requests in order, the event has been sent by the time it
    // arrives.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

int XProgram::waitForExit()
{
    if (!m_process.waitForFinished(kPictureTimeoutMs))
        failTest(QStringLiteral("the program did not end"));
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

QImage XProgram::screenshot() const
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(m_window.toULongLong())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage XProgram::waitForPicture(QString* failure, std::optional<QSize> pressedAt) const
{
    const QSize client = geometry().size();
    const QDeadlineTimer deadline(kPictureTimeoutMs);
    // Stays -1 in the failure message if no screenshot ever had the window's size, which tells
    // that case from a wrong picture.
    qsizetype differences = -1;
    QString first;
    QImage shot;
    do {
        shot = screenshot();
        // A shot taken around a size change can have another size than the one read at the start;
        // it is skipped, not compared.
        if (shot.size() == client) {
            // The window's own background, just left of the paint box.
            const QColor background = shot.pixelColor(kPaintBoxOrigin.x() / 2, kPaintBoxOrigin.y() + 1);
            const QImage paintBox = shot.copy(QRect(kPaintBoxOrigin, kPaintBoxSize));
            differences = countDifferences(paintBox, expectedPaintBox(pressedAt.value_or(client), background), &first,
                visiblePartOfPaintBox(client));
            // failure is left untouched on success, so callers can return their initially empty
            // string as the result.
            if (differences == 0)
                return shot;
        }
        QThread::msleep(kPollMs);
    } while (!deadline.hasExpired());
    *failure = QStringLiteral("window %1x%2, %3 pixels of the paint box differ, first %4")
                   .arg(shot.width())
                   .arg(shot.height())
                   .arg(differences)
                   .arg(first);
    return QImage();
}

KeptWindowContents XProgram::keepContents() const
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return KeptWindowContents(x11->connection(), m_window.toUInt());
}

QString closeCleanly(XProgram& program)
{
    program.requestClose();
    return endsCleanly(program);
}

QString endsCleanly(XProgram& program)
{
    const int exitCode = program.waitForExit();
    return exitCode == 0 ? QString() : QStringLiteral("closing the window ended the program with %1").arg(exitCode);
}
