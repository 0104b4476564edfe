#pragma once

#include <QByteArray>
#include <QString>

class QProcess;

// How the end-to-end tests run the programs they start beside the one they test: servers,
// window managers, buses, screen readers. Every such child is started with one of the first
// two and ended with EndProcess, so that none outlives its test.

// Makes a child end when the test process ends, whatever way it ends.
void EndWithParent(QProcess& process);
// Puts a child, once started, into process group `group`, a new one it leads when 0, so that
// EndProcess on the leader ends the helpers the group's members start too. Should the test die
// first, the child gets SIGTERM, on which a launcher still ends what it started.
void RunInProcessGroup(QProcess& process, qint64 group = 0);

// Asks a child to end (SIGTERM) and kills it when it does not end soon. A child that leads a
// process group is ended with its whole group: helpers (xfconfd, speech synthesis modules) may
// outlive the leader by a moment.
void EndProcess(QProcess& process);
// The same for a process not started through QProcess (a script's, a benchmark's own child):
// returns once it has ended, or is only waiting for its parent to read its status.
void EndProcess(qint64 processId);
// Whether the process has ended in that sense, waiting for it at most `milliseconds`.
bool WaitUntilEnded(qint64 processId, int milliseconds);

// The first line a child writes to standard output, without its line break; empty when it
// writes none within `milliseconds` or ends first.
QByteArray ReadFirstLine(QProcess& process, int milliseconds);

// Empty when `program` (a name looked for on PATH, or an absolute path) can be run; otherwise
// the failure that says so: "weston is not installed (Debian package weston)". Everything a
// test needs is installed where the tests run (./dev installs it), so a missing tool fails.
QString MissingProgram(const QString& program, const QString& package);
