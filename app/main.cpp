#include "application.h"
#include "assets/picture_error.h"
#include "display_check.h"
#include "geometry/floating_point.h"
#include "platform_choice.h"
#include "u_frmButterfly.h"
#include "u_frmMain.h"
#include "u_frmToppPunkt.h"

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
    PreferX11WhereOffered(argc, argv);

    Application app(argc, argv);
    try {
        // The main window first; the two detail windows after it, hidden until opened.
        TfrmMain frmMain;
        TfrmToppPunkt frmToppPunkt(&frmMain);
        TfrmButterfly frmButterfly(&frmMain);
        frmMain.setDetailWindows(&frmToppPunkt, &frmButterfly);

        frmMain.show();
        return Application::exec();
    } catch (const PictureError& error) {
        app.reportStartupFailure(error);
        return 1;
    }
}
