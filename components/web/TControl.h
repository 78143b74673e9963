#pragma once

#include "TComponent.h"
#include "TRect.h"

class TForm;

// What every control on a form has beyond a component's: its element on the
// page and its place in the form's client area.
class TControl : public TComponent {
public:
    TControl(TForm& parent, Page::Element element);

    TForm& Parent() const { return m_parent; }
    const TRect& Bounds() const { return m_bounds; }
    void SetBounds(int left, int top, int width, int height);

private:
    TForm& m_parent;
    TRect m_bounds;
};
