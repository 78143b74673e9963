/*
 * Readies a drawing's surface by filling the whole canvas.
 */
#include "PaintBoxCanvas.h"

#include "TRect.h"

void PaintBoxCanvas::clear() { m_canvas.FillRect(TRect { 0, 0, m_canvas.Width(), m_canvas.Height() }); }
