#pragma once

#include <QPushButton>

// A push button whose OnClick event carries the button as its sender. It is
// never a dialog's default or cancel button.
class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget* parent = nullptr);

signals:
    void OnClick(QObject* Sender);

private:
    void dispatchClick();
};
