#include "TForm.h"

#include <QCloseEvent>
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

// Every paint of the window, the one a drawing asks for at once included,
// begins here. Qt's Wayland plugin may wait in it for the compositor to give
// a buffer back, and meanwhile handles whatever the compositor sends: a close
// request among it would destroy the window there and then, under the paint.
bool TForm::event(QEvent* event)
{
    if (event->type() != QEvent::UpdateRequest || m_painting)
        return QWidget::event(event);
    m_painting = true;
    const bool handled = QWidget::event(event);
    m_painting = false;
    return handled;
}

void TForm::closeEvent(QCloseEvent* event)
{
    if (!m_painting) {
        m_closeDeferred = false;
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    if (m_closeDeferred)
        return;
    m_closeDeferred = true;
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}
