#pragma once

#include <QString>

// What the program's start and end do differently on Linux and on Windows: each build compiles
// one of platform_linux.cpp and platform_windows.cpp.

// Shows the command line's help, version or error as the platform's programs do: on standard
// output (an error on standard error), or, for a Windows GUI program started without a
// console, in a message box, as Qt's own command-line parser does there.
void ShowCommandLineText(const QString& text, bool isError);

// Readies the process for the desktop session it runs in, before the application object
// exists. False, after saying why on standard error, when there is no display to open a window
// on.
bool PrepareDesktopSession(int argc, char** argv);

// What is left of the session once the program's windows are gone: the process's exit status,
// returned for the application object's teardown, or the process ended here with it where that
// teardown could hang.
int LeaveDesktopSession(int status);
