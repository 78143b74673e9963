#pragma once

#include "TControl.h"
#include "TControlCanvas.h"

// A drawing area: the page's <canvas>, which never takes the focus and has
// no handlers. It shows whatever its canvas has drawn.
class TPaintBox : public TControl {
public:
    explicit TPaintBox(TForm& parent)
        : TControl(parent, Page::Element::PaintBox)
    {
    }

    TControlCanvas* Canvas() { return &m_canvas; }

private:
    TControlCanvas m_canvas { *this };
};
