#include "translations/qt_translations.h"

#include "platform/platform.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace {

// The program's own catalogue of Qt's words in Bokmål (ui/translations/qtbase_nb.ts).
constexpr char kBokmal[] = ":/qt_translations/qtbase_nb.qm";

// Loads Qt's words for the UI language `tag` into `translator`. Whether the search ends here:
// with a catalogue, or with English, which needs none.
bool LoadFor(const QString& tag, QTranslator& translator)
{
    const QLocale language(tag);
    switch (language.language()) {
    case QLocale::C:
        // A tag Qt does not know, or the C locale: the next tag decides, and without one
        // Qt's English stays.
        return false;
    case QLocale::English:
        return true;
    case QLocale::NorwegianBokmal:
        return translator.load(QString::fromLatin1(kBokmal));
    default:
        // Also tries the language without its territory and script (de-DE, de).
        return translator.load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                               QtCatalogFolder());
    }
}

} // namespace

void InstallQtTranslations(QCoreApplication& application)
{
    auto* translator = new QTranslator(&application);
    for (const QString& tag : QLocale::system().uiLanguages()) {
        if (LoadFor(tag, *translator))
            break;
    }
    if (translator->isEmpty())
        delete translator;
    else
        QCoreApplication::installTranslator(translator);
}
