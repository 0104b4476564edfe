#include "decimal_separator.h"
#include "layout/layout_scale.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QDialog>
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

// The text size is the user's choice.
const WindowFit kPlatformWindowFit = WindowFit::GrowWithText;

int ShowWindowModally(QDialog& window)
{
    return window.exec();
}

void EndProgram()
{
    QCoreApplication::exit(0);
}

// The windows are the whole interface: their own accessibility serves screen readers.
void ConnectPageControls(const PageControls&) {}

void ShowResultsOnPage(const QList<PageResult>&) {}
