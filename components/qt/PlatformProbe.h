#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Tries, before Qt does, the platforms Qt will try for this command line and
// environment, in Qt's order: whether each one's plugin is installed and, for
// Wayland and X11, whether a compositor or an X server answers. Qt aborts the
// process when none of them starts; this lets the program say so and exit.
class PlatformProbe {
public:
    PlatformProbe(int argc, char** argv);

    // True when one of the platforms may start: the display answered, or it
    // is a platform that needs no display to be reached first.
    bool usable() const { return m_usable; }
    // What was tried, and why each failed, in one line.
    QString attempts() const { return m_failures.join(QStringLiteral("; ")); }
    // The command line without the options of the X11 platform that the
    // probe read: those that Qt takes only on that platform.
    std::vector<char*> withoutX11Options(int argc, char** argv) const;

private:
    void readCommandLine(int argc, char** argv);
    QStringList candidates() const;
    bool tryPlatform(const QString& name);
    bool pluginInstalled(const QString& name) const;
    QStringList pluginDirectories() const;
    bool tryWayland();
    bool tryX11();

    QString m_platform;
    QString m_pluginPath;
    QString m_x11Display;
    // Where in the command line the X11 display was named.
    int m_x11DisplayOption { 0 };
    // Found once, after the command line has named its own.
    QStringList m_pluginDirectories;
    bool m_usable { false };
    QStringList m_failures;
};
