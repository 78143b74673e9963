#pragma once

#include <QtGlobal>

// A running program held stopped, as a busy machine may hold it: what a
// person does meanwhile waits for it in the order done, and it finds all of
// it at once when it runs again.
class StoppedProgram {
public:
    // Stops the program and waits until it has stopped; fails the test if it
    // ended first.
    explicit StoppedProgram(qint64 pid);
    // Lets it run again.
    ~StoppedProgram();
    StoppedProgram(const StoppedProgram&) = delete;
    StoppedProgram& operator=(const StoppedProgram&) = delete;

private:
    qint64 m_pid;
};
