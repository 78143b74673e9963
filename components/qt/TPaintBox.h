#pragma once

#include "TControlCanvas.h"
#include "TObject.h"

#include <QWidget>

// A drawing area without a window of its own: it never takes the focus and
// has no handlers; whatever its canvas has drawn, it paints again.
class TPaintBox : public QWidget, public TObject {
    Q_OBJECT

public:
    explicit TPaintBox(QWidget* parent = nullptr);

    TControlCanvas* Canvas() { return &m_canvas; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TControlCanvas m_canvas { *this };
};
