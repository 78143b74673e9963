#include "TForm.h"

#include "WaylandConfigures.h"

#include <QCloseEvent>
#include <QResizeEvent>
#include <QWindow>

#include <utility>

TForm::TForm(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
}

// Qt's Wayland plugin sends the window a state change for each configure it
// applies, just before the configure's resize, and delivers both at once.
void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    windowHandle()->installEventFilter(this);
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::WindowStateChange
        && WaylandConfigures::LastLeftSizeToWindow()) {
        m_sizeLeftToWindow = true;
        QMetaObject::invokeMethod(
            this, [this] { m_sizeLeftToWindow = false; }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

// A size the compositor gives is taken. Where it leaves the size to the window
// (when the window first shows, on every activation change, when it leaves
// the maximised state), the window keeps the size it had in the normal state,
// whatever size Qt's Wayland plugin makes of that.
void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    if (std::exchange(m_sizeLeftToWindow, false) && m_normalSize.isValid() && event->size() != m_normalSize) {
        resize(m_normalSize);
        return;
    }
    m_normalSize = event->size();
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
