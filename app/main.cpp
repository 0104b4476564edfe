#include "application.h"
#include "display_check.h"
#include "geometry/floating_point.h"
#include "u_frmMain.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    PrepareFloatingPoint();
    if (!DisplayAvailable(argc, argv)) {
        std::fputs("butterfly-antenna: no display to open a window on (DISPLAY and "
                   "WAYLAND_DISPLAY are not set); start it from a desktop session.\n",
                   stderr);
        return 1;
    }

    Application app(argc, argv);
    TfrmMain frmMain; // created first, so it is the main window

    frmMain.show();
    return Application::exec();
}
