#pragma once

// Readies the process for the desktop session it runs in, before the application object
// exists. False, after saying why on standard error, when there is no display to open a window
// on.
bool PrepareDesktopSession(int argc, char** argv);

// What is left of the session once the program's windows are gone: the process's exit status,
// returned for the application object's teardown, or the process ended here with it where that
// teardown could hang.
int LeaveDesktopSession(int status);
