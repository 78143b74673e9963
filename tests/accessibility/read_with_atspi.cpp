// Reads the program's window as a screen reader does, through AT-SPI: the
// role and the name of the window and of each control, what the paint box
// says it shows, and the button's Press action, after which the paint box on
// the screen must show the exact picture. Prints each case's result and the
// counts.

#include "DriverSupport.h"
#include "XProgram.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>

#include <atspi/atspi.h>

#include <memory>
#include <vector>

namespace {

constexpr int kPollMs = 50;
const QString kFormName = QStringLiteral("Form1");
const QString kCaption = QStringLiteral("НАРИСОВАТЬ");
const QString kWhatItShows = QStringLiteral("Mandelbrot set");

// Gives back the one reference that each owned AT-SPI object holds.
struct Unref {
    void operator()(void* object) const { g_object_unref(object); }
};
using Accessible = std::unique_ptr<AtspiAccessible, Unref>;

// AT-SPI's strings are the caller's to free.
QString taken(gchar* text)
{
    // A null text becomes an empty string, and g_free accepts null, so a read that yields nothing
    // compares as an empty name or role.
    QString result = QString::fromUtf8(text);
    g_free(text);
    return result;
}

QString nameOf(AtspiAccessible* accessible) { return taken(atspi_accessible_get_name(accessible, nullptr)); }

QString descriptionOf(AtspiAccessible* accessible)
{
    return taken(atspi_accessible_get_description(accessible, nullptr));
}

QString roleOf(AtspiAccessible* accessible) { return taken(atspi_accessible_get_role_name(accessible, nullptr)); }

// The tree belongs to another process and can change between the count and the fetch, so a child
// that comes back null is left out and the result may be shorter than the count. A negative count
// gives no children.
std::vector<Accessible> childrenOf(AtspiAccessible* accessible)
{
    std::vector<Accessible> children;
    const gint count = atspi_accessible_get_child_count(accessible, nullptr);
    for (gint i = 0; i < count; ++i) {
        if (AtspiAccessible* child = atspi_accessible_get_child_at_index(accessible, i, nullptr))
            children.emplace_back(child);
    }
    return children;
}

// The program's application on the desktop, as soon as its window is there.
Accessible findWindow(qint64 processId)
{
    const QDeadlineTimer deadline(kDriverTimeoutMs);
    // The desktop is read afresh on each pass, as the program registers and opens its window in
    // its own time. The test at the end allows at least one look.
    do {
        const Accessible desktop(atspi_get_desktop(0));
        for (Accessible& application : childrenOf(desktop.get())) {
            // Matched by process rather than by name, so that another running copy of the program
            // is not taken for this one.
            if (atspi_accessible_get_process_id(application.get(), nullptr) != static_cast<guint>(processId))
                continue;
            std::vector<Accessible> windows = childrenOf(application.get());
            // An application without children yet is passed over, and a later pass looks at it
            // again.
            if (!windows.empty())
                return std::move(windows.front());
        }
        QThread::msleep(kPollMs);
    } while (!deadline.hasExpired());
    failTest(QStringLiteral("the program's window did not appear on the accessibility bus"));
}

// The window's child of that role whose name passes the test; null if there
// is none, or more than one that a screen reader's user could not tell apart.
template <typename NameTest>
Accessible childNamed(AtspiAccessible* window, const QString& role, NameTest nameFits)
{
    Accessible found;
    for (Accessible& child : childrenOf(window)) {
        if (roleOf(child.get()) != role || !nameFits(nameOf(child.get())))
            continue;
        // A second match makes the result null, so the callers' single null check covers both none
        // and several.
        if (found)
            return nullptr;
        found = std::move(child);
    }
    return found;
}

// Gives an empty string when both fit and otherwise says what is wrong. The null that childNamed
// may return is dealt with first, since the reads below need an object.
QString expectRoleAndName(AtspiAccessible* accessible, const QString& role, const QString& name)
{
    if (accessible == nullptr)
        return QStringLiteral("there is not exactly one %1 named '%2'").arg(role, name);
    if (roleOf(accessible) != role || nameOf(accessible) != name)
        return QStringLiteral("a %1 named '%2', not a %3 named '%4'")
            .arg(roleOf(accessible), nameOf(accessible), role, name);
    return QString();
}

// Runs the named action as a screen reader's user does.
QString doAction(AtspiAccessible* accessible, const QString& name)
{
    AtspiAction* action = atspi_accessible_get_action_iface(accessible);
    if (action == nullptr)
        return QStringLiteral("it has no actions");
    // The action interface is the same object under another type and comes with a reference of its
    // own, which this owner drops on every way out of the function.
    const Accessible owner(reinterpret_cast<AtspiAccessible*>(action));
    QStringList names;
    const gint count = atspi_action_get_n_actions(action, nullptr);
    for (gint i = 0; i < count; ++i) {
        // The names are gathered during the search, so that the message at the end can list what
        // was offered instead.
        names << taken(atspi_action_get_action_name(action, i, nullptr));
        if (names.last() != name)
            continue;
        GError* error = nullptr;
        if (!atspi_action_do_action(action, i, &error)) {
            // The message is read before g_clear_error frees it; the call may also fail without
            // setting an error.
            const QString why = error != nullptr ? QString::fromUtf8(error->message) : QString();
            g_clear_error(&error);
            return QStringLiteral("%1 failed: %2").arg(name, why);
        }
        return QString();
    }
    return QStringLiteral("it has no action %1, only %2").arg(name, names.join(QStringLiteral(", ")));
}

}

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    // Qt takes out the options it handles itself, so what remains should be this program's name
    // and the path of the program to run.
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2)
        failTest(QStringLiteral("usage: read_with_atspi PROGRAM"));
    // A positive result means that AT-SPI was already initialised, which is no failure.
    if (atspi_init() < 0)
        failTest(QStringLiteral("AT-SPI did not start"));

    // The program, its window and the two controls are set up once and captured by reference in
    // the cases, so they have to outlive the call to reportCases.
    XProgram program(arguments[1]);
    const Accessible window = findWindow(program.processId());
    const Accessible button
        = childNamed(window.get(), QStringLiteral("push button"), [](const QString& name) { return name == kCaption; });
    const Accessible paintBox = childNamed(
        window.get(), QStringLiteral("image"), [](const QString& name) { return name.contains(kWhatItShows); });

    // Each case gives an empty string for success or a text saying what is wrong. Closing is
    // listed last, because the other cases need the window open.
    const std::vector<DriverCase> cases {
        { "the window is a frame named Form1",
            [&] { return expectRoleAndName(window.get(), QStringLiteral("frame"), kFormName); } },
        { "the button is a push button named НАРИСОВАТЬ",
            [&] { return expectRoleAndName(button.get(), QStringLiteral("push button"), kCaption); } },
        { "the paint box is an image that says what it shows",
            [&] {
                if (!paintBox)
                    return QStringLiteral("there is not exactly one image whose name says it shows the %1")
                        .arg(kWhatItShows);
                // Read again rather than kept from the lookup, so that the name is judged as it
                // stands when the case runs.
                const QString name = nameOf(paintBox.get());
                const QString description = descriptionOf(paintBox.get());
                if (!name.contains(kWhatItShows))
                    return QStringLiteral("its name '%1' does not say it shows the Mandelbrot set").arg(name);
                // The description has to name both the picture and the button that draws it.
                if (!description.contains(kWhatItShows) || !description.contains(kCaption))
                    return QStringLiteral("its description '%1' does not say what a press shows").arg(description);
                return QString();
            } },
        { "Press through AT-SPI draws the exact picture",
            [&] {
                if (!button)
                    return QStringLiteral("there is no button to press");
                // Success here means only that the action was accepted. Whether the picture is
                // right is settled by the wait below, whose text becomes the result of the case.
                QString failure = doAction(button.get(), QStringLiteral("Press"));
                if (!failure.isEmpty())
                    return failure;
                QString different;
                program.waitForPicture(&different);
                return different;
            } },
        { "the window closes cleanly", [&] { return closeCleanly(program); } },
    };
    return reportCases(cases);
}
