#pragma once

#include <functional>

// The root of every form and component, and what an event passes as its
// sender. A form of the component layer derives each of its classes from it
// beside the toolkit's own base.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// An event that tells its handler only who sent it, as OnClick does.
using TNotifyEvent = std::function<void(TObject* Sender)>;
