#pragma once

#include <QProcessEnvironment>
#include <QString>

// Running the program on a test's X display as a user's session would.

inline const QString kMainWindowTitle = QStringLiteral("Butterfly som inverted V antenne");

// The test's environment for a program on `display` with LANG and LC_ALL set to `locale`, or
// left unset when it is empty; nothing of the test's own locale, Qt, library or emulator
// settings, which a user's session would not have.
QProcessEnvironment userEnvironment(const QString& display, const QString& locale);
