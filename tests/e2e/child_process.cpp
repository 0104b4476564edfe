#include "child_process.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

void EndWithParent(QProcess& process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

void RunInProcessGroup(QProcess& process, qint64 group)
{
    process.setChildProcessModifier([group] {
        ::setpgid(0, static_cast<pid_t>(group));
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
}

void EndProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    const auto pid = static_cast<pid_t>(process.processId());
    const bool leadsGroup = ::getpgid(pid) == pid;
    const pid_t target = leadsGroup ? -pid : pid;
    ::kill(target, SIGTERM);
    if (!process.waitForFinished(5000)) {
        ::kill(target, SIGKILL);
        process.waitForFinished(5000);
    }
    if (leadsGroup)
        ::kill(-pid, SIGKILL);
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
