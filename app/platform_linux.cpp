#include "command_line_output.h"
#include "platform.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Whether the environment variable `name` is set and not empty.
bool EnvironmentSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// Whether the user named a Qt platform: QT_QPA_PLATFORM, or -platform or --platform among the
// arguments.
bool PlatformChosenByUser(int argc, char** argv)
{
    // Qt itself ignores an empty QT_QPA_PLATFORM.
    if (EnvironmentSet("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
}

// Whether the GUI platform can reach a display. Without one, Qt would abort with a long
// message about platform plugins; the program says so in one line instead.
bool DisplayAvailable(int argc, char** argv)
{
    // A platform chosen explicitly (offscreen, vnc, …) is Qt's to judge.
    return PlatformChosenByUser(argc, argv) || EnvironmentSet("DISPLAY") ||
           EnvironmentSet("WAYLAND_DISPLAY");
}

// Qt tries its platform plugins in the order of a list, and left to itself it tries native
// Wayland first whenever a compositor answers. A Wayland compositor places windows itself, so
// the main window would not open centred on the desktop nor a detail window over the main
// window. When the user chose no platform and the session offers X11 as well (DISPLAY set, as
// GNOME and KDE Plasma do through XWayland), X11 is tried first and native Wayland after it,
// for an X server that does not answer. Must run before the application object is made.
void PreferX11WhereOffered(int argc, char** argv)
{
    if (!PlatformChosenByUser(argc, argv) && EnvironmentSet("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "xcb;wayland", 1);
}

} // namespace

void ShowCommandLineText(const QString& text, bool isError)
{
    WriteCommandLineText(text, isError);
}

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
