#include "TButton.h"

#include "GuardedCall.h"
#include "TApplication.h"

#include <QKeyEvent>

#include <exception>

namespace {

bool isEnter(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

// The same key event, as if Space had been typed.
QKeyEvent asSpace(const QKeyEvent& event)
{
    return QKeyEvent(event.type(), Qt::Key_Space, event.modifiers() & ~Qt::KeypadModifier, QStringLiteral(" "),
        event.isAutoRepeat(), static_cast<quint16>(event.count()));
}

// Gives the push button's own handler Return and Enter as Space, and every
// other key as it is.
template <typename Handler>
void handleAsSpaceIfEnter(QKeyEvent* event, Handler handler)
{
    if (!isEnter(*event))
        return handler(event);
    QKeyEvent space = asSpace(*event);
    handler(&space);
    event->setAccepted(space.isAccepted());
}

}

TButton::TButton(QWidget* parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, &TButton::dispatchClick);
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    handleAsSpaceIfEnter(event, [this](QKeyEvent* key) { QPushButton::keyPressEvent(key); });
}

void TButton::keyReleaseEvent(QKeyEvent* event)
{
    handleAsSpaceIfEnter(event, [this](QKeyEvent* key) { QPushButton::keyReleaseEvent(key); });
}

void TButton::dispatchClick()
{
    // Called from Qt's signal code, which no exception may pass through.
    GuardedCall(OnClick, this, [](const std::exception& error) { Application->ShowException(error); });
}
