#pragma once

#include <stdexcept>

// What the program says of an error thrown as something other than an
// exception, which tells nothing of itself.
inline constexpr char UnknownErrorText[] = "unknown error";

// A form class asked for a stored layout that does not exist.
class EResNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A stored layout that cannot be read as it stands: not well-formed, a value
// out of range or of the wrong type, or a name of a class, field, property,
// event or handler that does not exist.
class EReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The system could not give what a control needs to draw: a bitmap or a
// device context.
class EOutOfResources : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
