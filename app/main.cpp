#include "application.h"
#include "assets/picture_error.h"
#include "command_line.h"
#include "geometry/floating_point.h"
#include "platform.h"
#include "translations/qt_translations.h"
#include "u_frmButterfly.h"
#include "u_frmMain.h"
#include "u_frmToppPunkt.h"

#include <QCoreApplication>

#include <optional>
#include <vector>

namespace {

QStringList ArgumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// --help, --version and a usage error are answered before anything needs a display, with Qt's
// words in the user's language: an application object of their own carries the translation,
// and is gone before the program's own is made. Nothing when the program is to start.
std::optional<int> AnswerCommandLine(int argc, char* argv[])
{
    const QStringList arguments = ArgumentsOf(argc, argv);
    // Its own copy of the arguments, which an application object may rearrange.
    std::vector<char*> own(argv, argv + argc + 1);
    int count = argc;
    QCoreApplication core(count, own.data());
    InstallQtTranslations(core);
    const CommandLine commandLine(arguments);
    if (commandLine.startsProgram())
        return std::nullopt;
    ShowCommandLineText(commandLine.text(), commandLine.isError());
    return commandLine.exitStatus();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1) {
        if (const std::optional<int> status = AnswerCommandLine(argc, argv))
            return *status;
    }

    PrepareFloatingPoint();
    if (!PrepareDesktopSession(argc, argv))
        return 1;

    Application app(argc, argv);
    int status = 1;
    try {
        // The main window first; the two detail windows after it, hidden until opened.
        TfrmMain frmMain;
        TfrmToppPunkt frmToppPunkt(&frmMain);
        TfrmButterfly frmButterfly(&frmMain);
        frmMain.setDetailWindows(&frmToppPunkt, &frmButterfly);

        frmMain.setVisible(true);
        status = Application::exec();
    } catch (const PictureError& error) {
        app.reportStartupFailure(error);
    }
    // The windows are gone; the application object goes last.
    return LeaveDesktopSession(status);
}
