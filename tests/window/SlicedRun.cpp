/*
 * Lets another process run in short bursts, by sending SIGCONT and SIGSTOP and reading its state
 * from /proc. Construction stops the process, each runSlice resumes it for one slice and stops it
 * again, and destruction leaves it running. A false result from runSlice means the process has
 * ended.
 */
#include "SlicedRun.h"

#include "DriverSupport.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <thread>

#include <signal.h>
#include <sys/resource.h>

namespace {

constexpr int kLowestPriority = 19;

}

SlicedRun::SlicedRun(qint64 pid, std::chrono::microseconds slice)
    : m_pid(pid)
    , m_slice(slice)
{
    ::kill(static_cast<pid_t>(m_pid), SIGSTOP);
    if (!waitUntilStopped())
        failTest(QStringLiteral("the program ended before it could be stopped"));
}

void SlicedRun::yieldToEveryone() const { setpriority(PRIO_PROCESS, static_cast<id_t>(m_pid), kLowestPriority); }

SlicedRun::~SlicedRun() { ::kill(static_cast<pid_t>(m_pid), SIGCONT); }

bool SlicedRun::runSlice()
{
    ::kill(static_cast<pid_t>(m_pid), SIGCONT);
    std::this_thread::sleep_for(m_slice);
    ::kill(static_cast<pid_t>(m_pid), SIGSTOP);
    return waitUntilStopped();
}

// The process's state as the kernel reports it: the letter after the
// command's name in parentheses.
SlicedRun::State SlicedRun::state() const
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(m_pid));
    if (!stat.open(QIODevice::ReadOnly))
        return State::Ended;
    const QByteArray line = stat.readAll();
    const qsizetype name = line.lastIndexOf(')');
    // The command's name may itself contain a parenthesis, so the last one counts: in "42 (a) b)
    // T" it is at index 8 and the letter at 10. A line too short for a letter reads as ended.
    const char letter = name >= 0 && name + 2 < line.size() ? line.at(name + 2) : 'X';
    if (letter == 'T' || letter == 't')
        return State::Stopped;
    return letter == 'Z' || letter == 'X' ? State::Ended : State::Running;
}

bool SlicedRun::waitUntilStopped() const
{
    const QDeadlineTimer deadline(kDriverTimeoutMs);
    // A signal may take effect after kill returns, so the state is polled until the stop shows.
    for (State now = state(); now != State::Stopped; now = state()) {
        if (now == State::Ended)
            return false;
        if (deadline.hasExpired())
            failTest(QStringLiteral("the program did not stop"));
        QThread::usleep(100);
    }
    return true;
}
