#include "desktop_font_changes.h"

// The platform themes (GTK, KDE, qt6ct) tell Qt of a new font themselves.
void FollowDesktopFontChanges(QCoreApplication&) {}
