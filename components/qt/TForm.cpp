#include "TForm.h"

#include "WaylandConfigures.h"

#include <QCloseEvent>
#include <QResizeEvent>

TForm::TForm(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
}

// A size the compositor gives is taken. Where it leaves the size to the window
// (when the window first shows, on every activation change, when it leaves
// the maximised state), the window keeps the size it had in the normal state,
// whatever size Qt's Wayland plugin makes of that.
void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const WaylandConfigures::Received configures = WaylandConfigures::Last();
    const bool configured = configures.count != m_configuresSeen;
    m_configuresSeen = configures.count;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    if (configured && configures.sizeLeftToWindow && m_normalSize.isValid() && event->size() != m_normalSize) {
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
