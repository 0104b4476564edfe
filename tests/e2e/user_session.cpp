/*
 * Builds the environment for a launched program from the test's own: the locale is applied first,
 * then inherited settings are stripped, then the X display is set.
 */
#include "user_session.h"

#include "locale_environment.h"

QProcessEnvironment userEnvironment(const QString& display, const QString& locale)
{
    QProcessEnvironment environment = InLocale(QProcessEnvironment::systemEnvironment(), locale);
    for (const QString& name : environment.keys())
        if (name.startsWith("QT_") || name.startsWith("QEMU_") || name == "LD_LIBRARY_PATH" ||
            name == "WAYLAND_DISPLAY")
            environment.remove(name);
    if (!locale.isEmpty())
        environment.insert("LANG", locale);
    environment.insert("DISPLAY", display);
    // Set after the loop, which removes names beginning with QT_ and would take this one too.
    environment.insert("QT_QPA_PLATFORM", "xcb");
    return environment;
}
