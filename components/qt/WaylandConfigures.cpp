#include "WaylandConfigures.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QString>

#include <atomic>
#include <cstring>

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)

namespace {

constexpr char kCategory[] = "qt.qpa.wayland";

QLoggingCategory::CategoryFilter previousFilter = nullptr;
QtMessageHandler previousHandler = nullptr;
// Whether the logging rules ask for the category's debug messages.
std::atomic<bool> debugWanted { false };
std::atomic<bool> sizeLeftToWindow { false };

bool isCategory(const char* name) { return name != nullptr && std::strcmp(name, kCategory) == 0; }

// Installing the filter runs it on every category there is, before the one it
// replaces is known: those carry the rules' setting already.
void enableCategory(QLoggingCategory* category)
{
    if (previousFilter != nullptr)
        previousFilter(category);
    if (!isCategory(category->categoryName()))
        return;
    debugWanted = category->isDebugEnabled();
    category->setEnabled(QtDebugMsg, true);
}

// "Applied pending xdg_toplevel configure event: QSize(W, H) ...", reported
// once the plugin has resized the window, before the resize reaches it. A
// size of zero is none.
void readConfigure(const QString& message)
{
    static const QRegularExpression configure(
        QStringLiteral(R"(^Applied pending xdg_toplevel configure event: QSize\((-?\d+), (-?\d+)\))"));
    const QRegularExpressionMatch match = configure.match(message);
    if (!match.hasMatch())
        return;
    sizeLeftToWindow = match.captured(1).toInt() <= 0 || match.captured(2).toInt() <= 0;
}

void watchMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtDebugMsg && isCategory(context.category)) {
        readConfigure(message);
        if (!debugWanted)
            return;
    }
    previousHandler(type, context, message);
}

}

namespace WaylandConfigures {

void Watch()
{
    if (previousHandler != nullptr)
        return;
    previousHandler = qInstallMessageHandler(watchMessage);
    previousFilter = QLoggingCategory::installFilter(enableCategory);
}

bool LastLeftSizeToWindow() { return sizeLeftToWindow; }

}

#else

namespace WaylandConfigures {

void Watch() { }

bool LastLeftSizeToWindow() { return false; }

}

#endif
