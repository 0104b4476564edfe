#pragma once

#include <QString>

class QCoreApplication;

// What the windows do differently on Linux and on Windows: each build compiles
// platform_linux.cpp or platform_windows.cpp.

// The separator of the user's regional settings: on Linux the locale variables (LC_ALL,
// LC_NUMERIC, LANG), on Windows the user's default locale (LOCALE_SDECIMAL).
char SystemDecimalSeparator();

// Lets the windows hear of a change of the regional settings where the platform announces one,
// as a LocaleChange event, after which they read SystemDecimalSeparator() again.
void FollowDecimalSeparatorChanges(QCoreApplication& application);

// Makes a change of the desktop's font reach the windows as Qt's font-change events, where
// the platform does not do so itself.
void FollowDesktopFontChanges(QCoreApplication& application);

// Where Qt's own catalogues of its words (qtbase_<language>.qm) are found: on Linux Qt's
// translations folder, from Debian's qt6-translations-l10n; on Windows inside the program,
// which is one file, reduced to the words the program can show.
QString QtCatalogFolder();
