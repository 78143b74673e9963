#pragma once

#include "Exceptions.h"
#include "TObject.h"

#include <exception>
#include <stdexcept>

// Calls an event's handler from the platform's own event code, which no
// exception may pass through: whatever the handler throws goes to show
// instead, and anything thrown that is not an exception as UnknownErrorText.
template <typename Show>
void GuardedCall(const TNotifyEvent& handler, TObject* sender, Show show)
{
    try {
        if (handler)
            handler(sender);
    } catch (const std::exception& error) {
        show(error);
    } catch (...) {
        show(std::runtime_error(UnknownErrorText));
    }
}
