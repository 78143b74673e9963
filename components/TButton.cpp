#include "TButton.h"

#include "TApplication.h"

#include <exception>

TButton::TButton(QWidget* parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, &TButton::dispatchClick);
}

void TButton::dispatchClick()
{
    // An error inside a handler is shown by the application, not let loose
    // in the event loop.
    try {
        emit OnClick(this);
    } catch (const std::exception& error) {
        Application->ShowException(error);
    }
}
