#include "desktop_session.h"

// The page the program runs in is its display, and is always there.
bool PrepareDesktopSession(int, char**)
{
    return true;
}

int LeaveDesktopSession(int status)
{
    return status;
}
