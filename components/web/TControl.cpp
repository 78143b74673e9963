/*
 * Creates a control's element under its form's and turns position and size into edges: left 10,
 * width 80, right 90.
 */
#include "TControl.h"

#include "TForm.h"

TControl::TControl(TForm& parent, Page::Element element)
    : m_parent(parent)
{
    Page::createControl(Id(), parent.Id(), element);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    m_bounds = TRect { left, top, left + width, top + height };
    Page::setBounds(Id(), m_bounds);
}
