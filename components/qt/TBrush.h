#pragma once

#include <QColor>

// The colour a canvas fills with: solid white, the platform's initial
// setting, which this program never changes.
class TBrush {
public:
    QColor Color() const { return m_color; }

private:
    QColor m_color { Qt::white };
};
