/*
 * Ties helper processes to the life of the test and ends them with SIGTERM first, SIGKILL if need
 * be. The two setup functions install a QProcess child modifier, so they must be called before
 * start(), and the later call replaces the earlier one. Both EndProcess overloads go through
 * Terminate and differ in how they learn of the end: from QProcess itself, or by polling /proc.
 */
#include "child_process.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>

void EndWithParent(QProcess& process)
{
    // Runs in the child between fork and exec; the setting survives the exec. The kernel ties it
    // to the thread that started the child, not to the whole process.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

void RunInProcessGroup(QProcess& process, qint64 group)
{
    // The group is captured by value because the lambda runs only at start(), after this function
    // has returned.
    process.setChildProcessModifier([group] {
        ::setpgid(0, static_cast<pid_t>(group));
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
}

namespace {
// SIGTERM to `target` (a process, or a process group when negative), and SIGKILL when
// `endsWithin` a few seconds says it has not ended.
void Terminate(pid_t target, const std::function<bool(int)>& endsWithin)
{
    ::kill(target, SIGTERM);
    if (!endsWithin(5000)) {
        ::kill(target, SIGKILL);
        endsWithin(5000);
    }
}

// Gone, or a zombie: /proc/PID/stat reads "pid (name) Z ...", the name perhaps with blanks.
bool Ended(pid_t pid)
{
    // Signal 0 delivers nothing and only tests whether the process can be signalled.
    if (::kill(pid, 0) != 0)
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}
} // namespace

void EndProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    const auto pid = static_cast<pid_t>(process.processId());
    // Asked before any signal, while the process still exists. A negative target addresses a
    // group, which is right only when the child leads one.
    const bool leadsGroup = ::getpgid(pid) == pid;
    Terminate(leadsGroup ? -pid : pid,
              [&](int milliseconds) { return process.waitForFinished(milliseconds); });
    // waitForFinished() reports on the leader alone, so members that outlived SIGTERM are killed
    // here; with none left the call merely fails.
    if (leadsGroup)
        ::kill(-pid, SIGKILL);
}

bool WaitUntilEnded(qint64 processId, int milliseconds)
{
    const auto pid = static_cast<pid_t>(processId);
    const QDeadlineTimer deadline(milliseconds);
    // Tested before the deadline, so a wait of 0 milliseconds is a single check.
    while (!Ended(pid)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

void EndProcess(qint64 processId)
{
    // To kill(), 0 means the caller's own group and -1 every process it may signal, so such
    // numbers must not get through.
    if (processId <= 0 || WaitUntilEnded(processId, 0))
        return;
    Terminate(static_cast<pid_t>(processId),
              [&](int milliseconds) { return WaitUntilEnded(processId, milliseconds); });
}

QByteArray ReadFirstLine(QProcess& process, int milliseconds)
{
    QByteArray output;
    const QDeadlineTimer deadline(milliseconds);
    while (!output.contains('\n') && !deadline.hasExpired() &&
           process.state() == QProcess::Running) {
        process.waitForReadyRead(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
        output += process.readAllStandardOutput();
    }
    // Without a line break indexOf() gives -1 and left() then returns nothing, so half a line is
    // not passed off as a whole one.
    return output.left(output.indexOf('\n')).trimmed();
}

QString MissingProgram(const QString& program, const QString& package)
{
    const bool found = QFileInfo(program).isAbsolute()
                           ? QFileInfo(program).isExecutable()
                           : !QStandardPaths::findExecutable(program).isEmpty();
    return found ? QString()
                 : QStringLiteral("%1 is not installed (Debian package %2)").arg(program, package);
}
