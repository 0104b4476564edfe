#include "display_check.h"

#include "platform_choice.h"

bool DisplayAvailable(int argc, char** argv)
{
    // A platform chosen explicitly (offscreen, vnc, …) is Qt's to judge.
    return PlatformChosenByUser(argc, argv) || EnvironmentSet("DISPLAY") ||
           EnvironmentSet("WAYLAND_DISPLAY");
}
