#include "decimal_separator.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QLibraryInfo>

char SystemDecimalSeparator()
{
    return DecimalSeparatorOf(QLocale::system());
}

// The locale variables cannot change under a running process; nothing to follow.
void FollowDecimalSeparatorChanges(QCoreApplication&) {}

// The platform themes (GTK, KDE, qt6ct) tell Qt of a new font themselves.
void FollowDesktopFontChanges(QCoreApplication&) {}

QString QtCatalogFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}
