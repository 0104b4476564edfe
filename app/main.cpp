#include "application.h"
#include "assets/picture_error.h"
#include "desktop_session.h"
#include "geometry/floating_point.h"
#include "u_frmButterfly.h"
#include "u_frmMain.h"
#include "u_frmToppPunkt.h"

int main(int argc, char* argv[])
{
    PrepareFloatingPoint();
    if (!PrepareDesktopSession(argc, argv))
        return 1;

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
