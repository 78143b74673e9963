#include "TButton.h"

#include "GuardedCall.h"
#include "TApplication.h"

#include <exception>

void TButton::SetCaption(const std::string& caption)
{
    m_caption = caption;
    Page::setText(Id(), caption);
}

void TButton::Click()
{
    // Nothing may unwind into the worker's event loop.
    GuardedCall(OnClick, this, [](const std::exception& error) { Application->ShowException(error); });
}
