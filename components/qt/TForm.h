#pragma once

#include "TObject.h"

#include <QSize>
#include <QWidget>

#include <cstdint>

// A top-level window with a sizeable frame, a system menu and minimise and
// maximise boxes. Its size is the size of its client area. A close request
// that reaches it while it paints is handled once the event loop runs again.
class TForm : public QWidget, public TObject {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The client size in the normal state, and the configures seen by then.
    QSize m_normalSize;
    std::uint64_t m_configuresSeen { 0 };
    bool m_painting { false };
    bool m_closeDeferred { false };
};
