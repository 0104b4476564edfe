#pragma once

class QProcess;

// Runs the process, once started, in a process group of its own that dies with the test
// should the test die first, so that EndProcessGroup also ends the helpers it starts.
void RunInOwnProcessGroup(QProcess& process);

// Ends a whole process group, politely first; helpers in the group (xfconfd, speech synthesis
// modules) may outlive the leader by a moment and are ended after it.
void EndProcessGroup(QProcess& process);
