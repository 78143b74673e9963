#include "StoppedProgram.h"

#include "DriverSupport.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <signal.h>

namespace {

constexpr int kPollUs = 100;

enum class State { Running, Stopped, Ended };

// The process's state as the kernel reports it: the letter after the
// command's name in parentheses.
State state(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return State::Ended;
    const QByteArray line = stat.readAll();
    const qsizetype name = line.lastIndexOf(')');
    const char letter = name >= 0 && name + 2 < line.size() ? line.at(name + 2) : 'X';
    if (letter == 'T' || letter == 't')
        return State::Stopped;
    return letter == 'Z' || letter == 'X' ? State::Ended : State::Running;
}

}

StoppedProgram::StoppedProgram(qint64 pid)
    : m_pid(pid)
{
    ::kill(static_cast<pid_t>(m_pid), SIGSTOP);
    // A signal is delivered when the kernel next schedules the process.
    const QDeadlineTimer deadline(kDriverTimeoutMs);
    for (State now = state(m_pid); now != State::Stopped; now = state(m_pid)) {
        if (now == State::Ended)
            failTest(QStringLiteral("the program ended before it could be stopped"));
        if (deadline.hasExpired())
            failTest(QStringLiteral("the program did not stop"));
        QThread::usleep(kPollUs);
    }
}

StoppedProgram::~StoppedProgram() { ::kill(static_cast<pid_t>(m_pid), SIGCONT); }
