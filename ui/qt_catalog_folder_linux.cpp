/*
 * Asks Qt at run time, so the folder follows the Qt installation in use.
 */
#include "qt_catalog_folder.h"

#include <QLibraryInfo>

QString QtCatalogFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}
