#include "command_line_output.h"
#include "platform.h"

// As on Linux: emscripten hands standard output and error to the console, node's or the
// browser's.
void ShowCommandLineText(const QString& text, bool isError)
{
    WriteCommandLineText(text, isError);
}

// The page the program runs in is its display, and is always there.
bool PrepareDesktopSession(int, char**)
{
    return true;
}

int LeaveDesktopSession(int status)
{
    return status;
}
