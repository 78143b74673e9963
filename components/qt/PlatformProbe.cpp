#include "PlatformProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>

#include <cstring>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#    include <sys/socket.h>
#    include <sys/un.h>
#    include <unistd.h>
#    include <xcb/xcb.h>

#    define MANDELBROT_PROBE_DISPLAYS 1
#endif

namespace {

// The platform Qt falls back to on a Linux desktop.
constexpr char kDefaultPlatform[] = "xcb";
constexpr char kPlatformInterface[] = "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3";

// A Qt option: "-name" or "--name".
bool isOption(const char* argument, const char* name)
{
    if (argument[0] != '-')
        return false;
    const char* bare = argument[1] == '-' ? argument + 1 : argument;
    return std::strcmp(bare, name) == 0;
}

}

PlatformProbe::PlatformProbe(int argc, char** argv)
{
#if MANDELBROT_PROBE_DISPLAYS
    readCommandLine(argc, argv);
    m_pluginDirectories = pluginDirectories();
    for (const QString& candidate : candidates()) {
        if (tryPlatform(candidate.section(QLatin1Char(':'), 0, 0))) {
            m_usable = true;
            return;
        }
    }
#else
    // Elsewhere Qt's platform needs no display found first.
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    m_usable = true;
#endif
}

// The options Qt reads to choose and reach its platform.
void PlatformProbe::readCommandLine(int argc, char** argv)
{
    m_x11Display = qEnvironmentVariable("DISPLAY");
    m_pluginPath = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    for (int i = 1; i + 1 < argc; ++i) {
        if (isOption(argv[i], "-platform"))
            m_platform = QString::fromLocal8Bit(argv[++i]);
        else if (isOption(argv[i], "-platformpluginpath"))
            m_pluginPath = QString::fromLocal8Bit(argv[++i]);
        else if (isOption(argv[i], "-display")) {
            m_x11DisplayOption = i;
            m_x11Display = QString::fromLocal8Bit(argv[++i]);
        }
    }
}

std::vector<char*> PlatformProbe::withoutX11Options(int argc, char** argv) const
{
    std::vector<char*> arguments(argv, argv + argc);
    if (m_x11DisplayOption > 0)
        arguments.erase(arguments.begin() + m_x11DisplayOption, arguments.begin() + m_x11DisplayOption + 2);
    return arguments;
}

// Qt's order: the command line, else QT_QPA_PLATFORM, else Wayland where the
// session has one, then X11, then the default.
QStringList PlatformProbe::candidates() const
{
    QString chosen = m_platform;
    if (chosen.isEmpty())
        chosen = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!chosen.isEmpty())
        return chosen.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList order;
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland")
        order << QStringLiteral("wayland");
    order << QLatin1String(kDefaultPlatform);
    return order;
}

bool PlatformProbe::tryPlatform(const QString& name)
{
    if (!pluginInstalled(name)) {
        m_failures << QStringLiteral("the Qt platform %1 (its plugin is not installed in %2)")
                          .arg(name, m_pluginDirectories.join(QStringLiteral(", ")));
        return false;
    }
#if MANDELBROT_PROBE_DISPLAYS
    // Qt finds a plugin by its name in any case: XCB is xcb.
    if (name.startsWith(QLatin1String("wayland"), Qt::CaseInsensitive))
        return tryWayland();
    if (name.compare(QLatin1String("xcb"), Qt::CaseInsensitive) == 0)
        return tryX11();
#endif
    // Other platforms have no display that could be reached first.
    return true;
}

bool PlatformProbe::pluginInstalled(const QString& name) const
{
    for (const QString& directory : m_pluginDirectories) {
        for (const QFileInfo& file : QDir(directory).entryInfoList(QDir::Files)) {
            const QJsonObject metaData = QPluginLoader(file.absoluteFilePath()).metaData();
            if (metaData.value(QLatin1String("IID")).toString() != QLatin1String(kPlatformInterface))
                continue;
            const QJsonArray keys
                = metaData.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
            for (const QJsonValue key : keys) {
                if (key.toString().compare(name, Qt::CaseInsensitive) == 0)
                    return true;
            }
        }
    }
    return false;
}

// Where Qt looks for platform plugins. QCoreApplication::libraryPaths() would
// say it too, but asked before the application exists it would leave out the
// program's own folder for the rest of the run.
QStringList PlatformProbe::pluginDirectories() const
{
    QStringList directories;
    if (!m_pluginPath.isEmpty())
        directories << m_pluginPath;
    QStringList roots = qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    roots << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    const QString programDirectory = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    if (!programDirectory.isEmpty())
        roots << programDirectory;
    for (const QString& root : roots)
        directories << QDir(root).filePath(QStringLiteral("platforms"));
    directories.removeDuplicates();
    return directories;
}

#if MANDELBROT_PROBE_DISPLAYS

// As libwayland finds the compositor: WAYLAND_DISPLAY, by default wayland-0,
// a socket in XDG_RUNTIME_DIR unless it is a path of its own.
bool PlatformProbe::tryWayland()
{
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return true;
    QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = QStringLiteral("wayland-0");
    if (!QDir::isAbsolutePath(name)) {
        const QString runtimeDirectory = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtimeDirectory.isEmpty()) {
            m_failures << QStringLiteral("Wayland at %1 (XDG_RUNTIME_DIR is not set)").arg(name);
            return false;
        }
        name = QDir(runtimeDirectory).filePath(name);
    }
    const QByteArray path = QFile::encodeName(name);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    bool answered = false;
    if (static_cast<std::size_t>(path.size()) < sizeof(address.sun_path)) {
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        answered = connection >= 0
            && ::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        if (connection >= 0)
            ::close(connection);
    }
    if (!answered)
        m_failures << QStringLiteral("Wayland at %1 (no compositor answers)").arg(name);
    return answered;
}

// The same connection Qt's X11 plugin makes, authorisation included.
bool PlatformProbe::tryX11()
{
    if (m_x11Display.isEmpty()) {
        m_failures << (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                ? QStringLiteral("X11 (neither DISPLAY nor WAYLAND_DISPLAY is set)")
                : QStringLiteral("X11 (DISPLAY is not set)"));
        return false;
    }
    const QByteArray display = m_x11Display.toLocal8Bit();
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (error != 0)
        m_failures << QStringLiteral("X11 at %1 (%2)")
                          .arg(m_x11Display,
                              error == XCB_CONN_CLOSED_PARSE_ERR
                                  ? QStringLiteral("not a display name")
                                  : QStringLiteral("cannot connect to an X server there"));
    return error == 0;
}

#endif
