#pragma once

#include "KeptWindowContents.h"

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// The program running in the X server of $DISPLAY, and the hands and eyes of
// a person at it: real pointer and key events through XTEST (xdotool), the
// window's size changed and its map state toggled as the X server sees it,
// and screenshots of what the window shows.
class XProgram {
public:
    // Starts the program with these arguments, and with DISPLAY unset if
    // asked, and waits for its window; fails the test if it does not come.
    explicit XProgram(const QString& path, const QStringList& arguments = {}, bool withoutDisplay = false);

    QRect geometry() const;
    void click(QPoint clientPoint) const;
    void key(const QString& name) const;
    void focus() const;
    void resize(QSize client) const;
    void resizeWithoutWaiting(QSize client) const;
    void unmap() const;
    void map() const;
    bool running() const { return m_process.state() == QProcess::Running; }
    qint64 processId() const { return m_process.processId(); }

    // Asks the window to close, as a window manager's close button does, and
    // returns once the X server has passed the request on.
    void requestClose() const;
    // Waits for the program to end; returns its exit code, or -1 if it crashed.
    int waitForExit();

    QImage screenshot() const;
    // Waits until the paint box on the screen shows the picture a press gives
    // at the window's current size, or at pressedAt if given, with the
    // window's background where that press did not reach. Returns an empty
    // image and says why in failure if it does not come.
    QImage waitForPicture(QString* failure, std::optional<QSize> pressedAt = std::nullopt) const;
    // From now on the X server keeps what the window shows, past its end.
    KeptWindowContents keepContents() const;

private:
    QString xdotool(const QStringList& arguments) const;

    QProcess m_process;
    QString m_window;
};

// Asks the program's window to close and waits for the program to end: empty
// when it ended with exit code 0, else how it ended.
QString closeCleanly(XProgram& program);
// The same once the close has been asked for.
QString endsCleanly(XProgram& program);
