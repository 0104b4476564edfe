#include "application.h"
#include "assets/picture_error.h"
#include "command_line.h"
#include "command_line_output.h"
#include "desktop_session.h"
#include "geometry/floating_point.h"
#include "u_frmButterfly.h"
#include "u_frmMain.h"
#include "u_frmToppPunkt.h"

namespace {

QStringList ArgumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char* argv[])
{
    // --help, --version and a usage error are answered before anything needs a display.
    if (argc > 1) {
        const CommandLine commandLine(ArgumentsOf(argc, argv));
        if (!commandLine.startsProgram()) {
            ShowCommandLineText(commandLine.text(), commandLine.isError());
            return commandLine.exitStatus();
        }
    }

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
