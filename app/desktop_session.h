#pragma once

// Readies the process for the desktop session it runs in, before the application object
// exists. False, after saying why on standard error, when there is no display to open a window
// on.
bool PrepareDesktopSession(int argc, char** argv);
