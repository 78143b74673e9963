#pragma once

#include "TObject.h"

#include <QSize>
#include <QWidget>

// A top-level window with a sizeable frame, a system menu and minimise and
// maximise boxes. Its size is the size of its client area. A close request
// that reaches it while it paints is handled once the event loop runs again.
class TForm : public QWidget, public TObject {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The client size in the normal state.
    QSize m_normalSize;
    // Whether a configure of this window that left the size to it is being
    // applied.
    bool m_sizeLeftToWindow { false };
    bool m_painting { false };
    bool m_closeDeferred { false };
};
