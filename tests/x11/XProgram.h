#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

// The program running in the X server of $DISPLAY, and the hands and eyes of
// a person at it: real pointer and key events through XTEST (xdotool), the
// window's size changed and its map state toggled as the X server sees it,
// and screenshots of what the window shows.
class XProgram {
public:
    static constexpr QPoint kButtonCentre { 480 + 168 / 2, 816 + 64 / 2 };

    // Starts the program and waits for its window; fails the test if it does not come.
    explicit XProgram(const QString& path);

    QRect geometry() const;
    void click(QPoint clientPoint) const;
    void key(const QString& name) const;
    void focus() const;
    void resize(QSize client) const;
    void resizeWithoutWaiting(QSize client) const;
    void unmap() const;
    void map() const;
    bool running() const { return m_process.state() == QProcess::Running; }

    // Asks the window to close, as a window manager's close button does.
    void requestClose() const;
    // Waits for the program to end; returns its exit code, or -1 if it crashed.
    int waitForExit();

    QImage screenshot() const;
    // Waits until the paint box on the screen shows the expected picture for
    // the window's current size; fails the test with the differences if not.
    QImage waitForPicture(const QString& stage) const;

    [[noreturn]] static void fail(const QString& what);

private:
    QString xdotool(const QStringList& arguments) const;

    QProcess m_process;
    QString m_window;
};
