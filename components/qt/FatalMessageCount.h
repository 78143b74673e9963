#pragma once

#include <optional>

// How Qt decides from QT_FATAL_WARNINGS or QT_FATAL_CRITICALS that a warning
// or a critical message ends the process: a number N makes the Nth message of
// its kind fatal; any other value that is not empty, the first; an empty or
// unset variable, or 0, none. Qt aborts right after the message handler
// returns: counted alike here, the handler knows before.
class FatalMessageCount {
public:
    explicit FatalMessageCount(const char* variable)
        : m_variable(variable)
    {
    }

    // Counts one message of the kind; true if Qt ends the process after it.
    bool countsDownToFatal();

private:
    const char* m_variable;
    // Read with the first message, as Qt reads it.
    std::optional<int> m_left;
};
