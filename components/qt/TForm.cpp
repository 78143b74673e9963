#include "TForm.h"

#include <QGuiApplication>
#include <QResizeEvent>

namespace {

// Qt 6.4's Wayland plugin rounds its own title bar's margins to whole logical
// pixels and, each time the compositor leaves the size to the window (when it
// first shows, on every activation change), takes the frame size so rounded
// back as the window's size. Under a scale factor that makes the margins
// fractional, the client area grows by a pixel each time, and the picture's
// centre moves with it. No person resizes a window by one pixel in both
// directions at once.
bool isMarginRoundingGrowth(const QWidget& window, QSize oldSize, QSize newSize)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland") || window.devicePixelRatio() <= 1)
        return false;
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return false;
    const QSize growth = newSize - oldSize;
    return oldSize.isValid() && growth.width() >= 0 && growth.width() <= 1 && growth.height() >= 0 && growth.height() <= 1
        && growth != QSize(0, 0);
}

}

TForm::TForm(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isMarginRoundingGrowth(*this, event->oldSize(), event->size()))
        resize(event->oldSize());
}
