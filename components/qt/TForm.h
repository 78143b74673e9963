#pragma once

#include "TObject.h"

#include <QWidget>

// A top-level window with a sizeable frame, a system menu and minimise and
// maximise boxes. Its size is the size of its client area.
class TForm : public QWidget, public TObject {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
};
