#pragma once

#include "platform/page_controls.h"

#include <QString>

class QCoreApplication;
class QDialog;
enum class WindowFit;

// What the windows do differently on Linux, on Windows and in a web page: each build compiles
// one of platform_linux.cpp, platform_windows.cpp and platform_web.cpp.

// The separator of the user's regional settings: on Linux the locale variables (LC_ALL,
// LC_NUMERIC, LANG), on Windows the user's default locale (LOCALE_SDECIMAL), in a web page the
// browser's first language, which emscripten hands over as LANG.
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

// How the windows meet the text size and the screen (see WindowLayoutScale).
extern const WindowFit kPlatformWindowFit;

// Shows `window` modally: the other windows take no input until it closes. On the desktop this
// returns once the window has closed, with its result. In a web page, which has no nested event
// loop, it returns at once and the window stays modal until it closes (QDialog::finished says
// when).
int ShowWindowModally(QDialog& window);

// Ends the program, as "Avslutt" and the main window's close box do. On the desktop the event
// loop returns and main() ends. In a web page the event loop never returns: the windows close
// and the page says that the program has ended.
void EndProgram();

// Binds a web page's own controls to `controls`, and lays the window out for them when the page
// is small. Called once, when the window and its detail windows exist and before it is shown.
// On the desktop there is no page, and this does nothing.
void ConnectPageControls(const PageControls& controls);

// Shows new results in the web page, all together, as the labels show them.
void ShowResultsOnPage(const QList<PageResult>& results);
