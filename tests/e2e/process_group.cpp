/*
 * Gives a child a process group numbered by its own pid, so that a signal to the negated number
 * reaches the child and the helpers still in that group.
 */
#include "process_group.h"

#include <QProcess>

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

void RunInOwnProcessGroup(QProcess& process)
{
    process.setChildProcessModifier([] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
}

void EndProcessGroup(QProcess& process)
{
    // Kept in a variable because processId() becomes 0 once the process has ended.
    const pid_t group = static_cast<pid_t>(process.processId());
    if (group <= 0)
        return;
    ::kill(-group, SIGTERM);
    if (!process.waitForFinished(5000))
        ::kill(-group, SIGKILL);
    process.waitForFinished(5000);
    ::kill(-group, SIGKILL);
}
