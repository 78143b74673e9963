#pragma once

#include "TObject.h"

#include <QPushButton>

// A push button whose OnClick event carries the button as its sender. It is
// never a dialog's default or cancel button. With the focus, Return and Enter
// press it as Space does, as on other desktops. An error inside the handler
// is shown by the application.
class TButton : public QPushButton, public TObject {
    Q_OBJECT

public:
    explicit TButton(QWidget* parent = nullptr);

    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void dispatchClick();
};
