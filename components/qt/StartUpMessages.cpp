#include "StartUpMessages.h"

#include "CommandLine.h"
#include "FatalMessageCount.h"

#include <QGuiApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

struct HeldMessage {
    QtMsgType type;
    // As Qt would have written it.
    QString formatted;
    // For the one line: the message alone, after its category.
    QString report;
};

QtMessageHandler previousHandler = nullptr;
std::mutex heldMutex;
bool holding = false;
QList<HeldMessage> held;
FatalMessageCount fatalWarnings { "QT_FATAL_WARNINGS" };
FatalMessageCount fatalCriticals { "QT_FATAL_CRITICALS" };

QString report(const QMessageLogContext& context, const QString& message)
{
    if (context.category == nullptr || std::strcmp(context.category, "default") == 0)
        return message.simplified();
    return QLatin1String(context.category) + QStringLiteral(": ") + message.simplified();
}

// Qt ends the process once the handler returns from a fatal message.
bool isFatal(QtMsgType type)
{
    switch (type) {
    case QtFatalMsg:
        return true;
    case QtCriticalMsg:
        return fatalCriticals.countsDownToFatal();
    case QtWarningMsg:
        return fatalWarnings.countsDownToFatal();
    case QtDebugMsg:
    case QtInfoMsg:
        break;
    }
    return false;
}

// Where a display or compositor was to be reached, the environment that names
// them says which one.
QString sessionDisplays()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const auto describe = [](const char* name) {
        const QString value = qEnvironmentVariable(name);
        return QLatin1String(name) + (value.isEmpty() ? QStringLiteral(" is not set") : QStringLiteral(" is ") + value);
    };
    QStringList variables { describe("DISPLAY"), describe("WAYLAND_DISPLAY") };
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        variables << describe("XDG_RUNTIME_DIR");
    return QStringLiteral(" (%1)").arg(variables.join(QStringLiteral(", ")));
#else
    return {};
#endif
}

// Written by the program itself: Qt aborts as soon as the handler returns.
// When no platform has started, Qt's fatal message says only that, with
// advice to reinstall that does not fit: what each platform reported says
// what was tried and why it failed.
[[noreturn]] void endWith(const HeldMessage& fatal)
{
    QStringList earlier;
    for (const HeldMessage& message : std::as_const(held)) {
        if (message.type == QtDebugMsg)
            std::fprintf(stderr, "%s\n", message.formatted.toLocal8Bit().constData());
        else
            earlier << message.report;
    }
    const bool noPlatform = QGuiApplication::platformName().isEmpty();
    QString line = QStringLiteral("cannot show its window: ");
    if (noPlatform && fatal.type == QtFatalMsg)
        line += QStringLiteral("no Qt platform started: ") + earlier.join(QStringLiteral("; "));
    else {
        line += QStringLiteral("Qt: ") + fatal.report;
        if (!earlier.isEmpty())
            line += QStringLiteral(" (after: %1)").arg(earlier.join(QStringLiteral("; ")));
    }
    if (noPlatform)
        line += sessionDisplays();
    CommandLine::reportAndExit(line.toLocal8Bit().constData());
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    std::unique_lock lock(heldMutex);
    if (!holding) {
        lock.unlock();
        previousHandler(type, context, message);
        return;
    }
    HeldMessage heldMessage { type, qFormatLogMessage(type, context, message), report(context, message) };
    if (isFatal(type))
        endWith(heldMessage);
    held << std::move(heldMessage);
}

}

namespace StartUpMessages {

void Hold()
{
    const std::lock_guard lock(heldMutex);
    if (previousHandler == nullptr)
        previousHandler = qInstallMessageHandler(holdMessage);
    holding = true;
}

// The handler stays, passing everything on: one installed after it, which
// passes its messages on to it, keeps its place.
void Release()
{
    const std::lock_guard lock(heldMutex);
    if (!holding)
        return;
    holding = false;
    for (const HeldMessage& message : std::as_const(held))
        std::fprintf(stderr, "%s\n", message.formatted.toLocal8Bit().constData());
    held.clear();
}

}
