#pragma once

#include "ExpectedPicture.h"

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

// The program on the weston desktop of $WAYLAND_DISPLAY, started without
// DISPLAY so that it is a native Wayland client, and the hands and eyes of a
// person at it: real pointer and key events sent to the X server of $DISPLAY
// that carries weston's own window, screenshots of weston's output, and the
// client area's place as weston's scene graph shows it.
class WestonProgram {
public:
    // Starts the program with extra environment (NAME=VALUE) and waits for
    // its window; fails the test if it does not come.
    explicit WestonProgram(const QString& path, const QStringList& environment = {});

    // The client area in weston's output pixels.
    QRect clientArea() const;
    // Waits until the client area takes that size in output pixels; returns
    // the last size seen.
    QSize waitForClientSize(QSize size) const;

    // Points in client-area pixels of the design size, times scale.
    void click(QPoint clientPoint, int scale = 1) const;
    void clickCloseButton() const;
    // The pointer enters onto a client point as in click(), and rests there;
    // then clicks where it rests, or moves straight on to the close button
    // and clicks that: neither leaves the window, so that the compositor does
    // not ask the program whether it still answers.
    void pointAt(QPoint clientPoint) const;
    void clickHere() const;
    void clickCloseButtonFromHere() const;
    void key(const QString& name) const;
    // Returns once weston has drawn a new frame of its output, by which time
    // it has passed on to the program the input sent before.
    void waitForFrame() const;
    // Resizes the window as a person does on weston: Super+Shift and a drag
    // with the left button from near the client area's bottom-right corner,
    // by delta output pixels, held until the client area is wanted (output
    // pixels). Returns the last size seen before the button was let go.
    QSize dragToResize(QPoint delta, QSize wanted) const;

    // Waits until the paint box on the screen shows the picture a press gives
    // with a client area of that size, by default the design size, each point
    // a scale x scale block. Returns the screenshot, or an empty image and the
    // reason in failure.
    QImage waitForPicture(int scale, QString* failure, QSize client = kDesignClientSize) const;

    // Waits for the program to end; returns its exit code, -1 if a signal
    // ended it, or -2 if it did not end and was killed.
    int waitForExit();
    qint64 processId() const { return m_process.processId(); }
    QString standardError() const { return m_standardError; }

private:
    QString run(const QString& program, const QStringList& arguments, const QString& directory = QString()) const;
    QString xdotool(const QStringList& arguments) const;
    QStringList pointerFromOutside(QPoint outputPoint) const;
    QPoint closeButton() const;
    QImage screenshot() const;

    QProcess m_process;
    QString m_standardError;
    QSize m_xScreen;
};
