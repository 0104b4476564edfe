#include "display_check.h"

#include <cstdlib>
#include <cstring>

namespace {
bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}
} // namespace

bool DisplayAvailable(int argc, char** argv)
{
    // A platform chosen explicitly (offscreen, vnc, …) is Qt's to judge.
    if (isSet("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}
