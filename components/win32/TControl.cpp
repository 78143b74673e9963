/*
 * Records a control's bounds; an override moves any native window.
 */
#include "TControl.h"

void TControl::SetBounds(int left, int top, int width, int height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
}
