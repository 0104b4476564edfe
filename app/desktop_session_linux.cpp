/*
 * Refuses to start when neither a chosen platform nor a display variable is found; otherwise
 * settles the platform order, which Qt reads when the application object is made.
 */
#include "desktop_session.h"
#include "display_check.h"
#include "platform_choice.h"

#include <cstdio>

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
