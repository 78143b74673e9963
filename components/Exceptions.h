#pragma once

#include <stdexcept>

// A form class asked for a stored layout that does not exist.
class EResNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A stored layout that names a class, property or handler that does not exist.
class EReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
