#include "qt_catalog_folder.h"

QString QtCatalogFolder()
{
    // Compiled in beside the Bokmål catalogue (ui/translations/qt_translations.cmake).
    return QStringLiteral(":/qt_translations");
}
