#include "desktop_session.h"
#include "display_check.h"
#include "platform_choice.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

bool PrepareDesktopSession(int argc, char** argv)
{
    if (!DisplayAvailable(argc, argv)) {
        std::fputs("butterfly-antenna: no display to open a window on (DISPLAY and "
                   "WAYLAND_DISPLAY are not set); start it from a desktop session.\n",
                   stderr);
        return false;
    }
    PreferX11WhereOffered(argc, argv);
    return true;
}

int LeaveDesktopSession(int status)
{
    // Qt 6.4's Wayland client can hang for good while the application object tears down its
    // connection: its event thread may quit holding a read the main thread prepared for it,
    // and the frame queue's thread then waits for that read forever. The windows are closed
    // and nothing is left to save, so on Wayland ("wayland", or a variant chosen by name such
    // as "wayland-egl") the process ends here with its status.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
