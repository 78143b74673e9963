#pragma once

#include "TComponent.h"

class TForm;

// What every control on a form has beyond a component's: its place in the
// form's client area.
class TControl : public TComponent {
public:
    explicit TControl(TForm& parent)
        : m_parent(parent)
    {
    }

    TForm& Parent() const { return m_parent; }
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    virtual void SetBounds(int left, int top, int width, int height);

private:
    TForm& m_parent;
    int m_left { 0 };
    int m_top { 0 };
    int m_width { 0 };
    int m_height { 0 };
};
