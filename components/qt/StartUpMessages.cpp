#include "StartUpMessages.h"

#include "CommandLine.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>

namespace {

QtMessageHandler previousHandler = nullptr;
bool holding = false;
// Each one as Qt would have written it, and its bare text for the last line.
QStringList held;
QStringList heldTexts;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!holding) {
        previousHandler(type, context, message);
        return;
    }
    if (type != QtFatalMsg) {
        held << qFormatLogMessage(type, context, message);
        heldTexts << message.simplified();
        return;
    }
    QString line = QStringLiteral("cannot show its window: Qt: ") + message.simplified();
    if (!heldTexts.isEmpty())
        line += QStringLiteral(" (after: %1)").arg(heldTexts.join(QStringLiteral("; ")));
    CommandLine::reportAndExit(line.toLocal8Bit().constData());
}

}

namespace StartUpMessages {

void Hold()
{
    if (previousHandler == nullptr)
        previousHandler = qInstallMessageHandler(holdMessage);
    holding = true;
}

// The handler stays, passing everything on: one installed after it, which
// passes its messages on to it, keeps its place.
void Release()
{
    if (!holding)
        return;
    holding = false;
    for (const QString& message : held)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    held.clear();
    heldTexts.clear();
}

}
