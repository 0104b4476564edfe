#pragma once

#include <QString>

// Where Qt's own catalogues of its words (qtbase_<language>.qm) are found: on Linux Qt's
// translations folder, from Debian's qt6-translations-l10n; on Windows inside the program,
// which is one file, reduced to the words the program can show.
QString QtCatalogFolder();
