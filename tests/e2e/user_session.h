#pragma once

#include "x_display.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// Running the program on a test's X display as a user's session would.

inline const QString kMainWindowTitle = QStringLiteral("Butterfly som inverted V antenne");

// The test's environment for a program on `display` with LANG and LC_ALL set to `locale`, or
// left unset when it is empty; nothing of the test's own locale, Qt, library or emulator
// settings, which a user's session would not have.
QProcessEnvironment userEnvironment(const QString& display, const QString& locale);

// Waits at most `milliseconds` until `program` has mapped its main window on `display`.
bool waitForMainWindow(XDisplay& display, QProcess& program, int milliseconds,
                       XDisplay::Window& found);

// Asks `window` to close as a window manager does for its close box; the program must then end
// with status 0 within `milliseconds`. Says what went wrong, or nothing.
QString closeAndExpectStatusZero(XDisplay& display, QProcess& program, uint32_t window,
                                 int milliseconds);
