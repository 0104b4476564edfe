/*
 * Works out from the environment and the arguments whether a platform was chosen, and sets
 * QT_QPA_PLATFORM only if none was.
 */
#include "platform_choice.h"

#include <cstdlib>
#include <cstring>

bool EnvironmentSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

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

void PreferX11WhereOffered(int argc, char** argv)
{
    // Once this has set the variable, PlatformChosenByUser answers true for the rest of the
    // process.
    if (!PlatformChosenByUser(argc, argv) && EnvironmentSet("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "xcb;wayland", 1);
}
