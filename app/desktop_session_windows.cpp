#include "desktop_session.h"

// A Windows program always starts on its session's desktop, and Qt has one platform there.
bool PrepareDesktopSession(int, char**)
{
    return true;
}

int LeaveDesktopSession(int status)
{
    return status;
}
