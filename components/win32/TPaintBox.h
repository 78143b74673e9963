#pragma once

#include "TControl.h"
#include "TControlCanvas.h"

#include <windows.h>

// A drawing area without a window of its own: it never takes the focus and
// has no handlers. The form has it paint its part of the client area, and it
// paints whatever its canvas has drawn.
class TPaintBox : public TControl {
public:
    explicit TPaintBox(TForm& parent)
        : TControl(parent)
    {
    }

    TControlCanvas* Canvas() { return &m_canvas; }
    void Paint(HDC context, const RECT& update) { m_canvas.Paint(context, update); }

private:
    TControlCanvas m_canvas { *this };
};
