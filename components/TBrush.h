#pragma once

#include <QColor>

// The colour a canvas fills with. It starts, and in this program stays, solid white.
class TBrush {
public:
    QColor Color() const { return m_color; }
    void SetColor(const QColor& color) { m_color = color; }

private:
    QColor m_color { Qt::white };
};
