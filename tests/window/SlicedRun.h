#pragma once

#include <QtGlobal>

#include <chrono>

// A running program held stopped and let run a short slice of time at a
// time, as a busy machine might run it: a drawing then spans many of the
// canvas's flushes, and while the program is stopped what it has put on the
// screen holds still and tells where the drawing stands.
class SlicedRun {
public:
    // Stops the program and waits until it has stopped.
    SlicedRun(qint64 pid, std::chrono::microseconds slice);
    // Lets the program run freely again.
    ~SlicedRun();
    SlicedRun(const SlicedRun&) = delete;
    SlicedRun& operator=(const SlicedRun&) = delete;

    // Lets the program run for one slice and stops it again; false if it
    // has ended.
    bool runSlice();
    // From now on its main thread, which draws, yields to every other
    // thread: where the machine is busy and the driver is late to stop it,
    // it gets little done in the meantime.
    void yieldToEveryone() const;

private:
    enum class State { Running, Stopped, Ended };
    State state() const;
    bool waitUntilStopped() const;

    qint64 m_pid;
    std::chrono::microseconds m_slice;
};
