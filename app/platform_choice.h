#pragma once

// Whether the environment variable `name` is set and not empty.
bool EnvironmentSet(const char* name);

// Whether the user named a Qt platform: QT_QPA_PLATFORM, or -platform or --platform among the
// arguments.
bool PlatformChosenByUser(int argc, char** argv);

// Qt tries its platform plugins in the order of a list, and left to itself it tries native
// Wayland first whenever a compositor answers. A Wayland compositor places windows itself, so
// the main window would not open centred on the desktop nor a detail window over the main
// window. When the user chose no platform and the session offers X11 as well (DISPLAY set, as
// GNOME and KDE Plasma do through XWayland), X11 is tried first and native Wayland after it,
// for an X server that does not answer. Must run before the application object is made.
void PreferX11WhereOffered(int argc, char** argv);
