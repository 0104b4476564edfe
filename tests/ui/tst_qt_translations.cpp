#include "application.h"
#include "child_run.h"
#include "float_spin_edit.h"
#include "locale_environment.h"
#include "test_actions.h"
#include "window_suite.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QtTest>

#include <cstdio>

// Qt's own words follow the user's UI languages, and the program's own do not: the real
// application in the environment of each row opens the frequency field's context menu with a
// right click. Qt reads the languages once, when the application starts, so each row runs this
// program again in a process of its own, which writes what it saw, one "kind<tab>text" a line.

namespace {
// Set in the child.
constexpr char kChildVariable[] = "BUTTERFLY_QT_WORDS_CHILD";

const QStringList kEnglish = {"&Undo",  "&Redo",       "Cu&t",     "&Copy",     "&Paste",
                              "Delete", "&Select All", "&Step up", "Step &down"};
const QStringList kBokmal = {"&Angre", "&Gjør om",  "Klipp &ut", "&Kopier",  "&Lim inn",
                             "Slett",  "&Merk alt", "Tell &opp", "Tell &ned"};
} // namespace

class TestQtTranslations : public QObject
{
    Q_OBJECT

private slots:
    void wordsFollowTheLanguage_data();
    void wordsFollowTheLanguage();
};

void TestQtTranslations::wordsFollowTheLanguage_data()
{
    QTest::addColumn<QString>("all");      // LC_ALL
    QTest::addColumn<QString>("language"); // LANGUAGE, the user's languages in order; may be empty
    QTest::addColumn<QStringList>("menu"); // without the shortcuts

    QTest::newRow("nb_NO menu in Bokmål") << "nb_NO.UTF-8"
                                          << "" << kBokmal;
    QTest::newRow("no_NO, Bokmål's older name, in Bokmål") << "no_NO.UTF-8"
                                                           << "" << kBokmal;
    QTest::newRow("nn_NO Qt's Nynorsk")
        << "nn_NO.UTF-8"
        << "" << QStringList{"&Angra", "&Gjer om",  "Klipp &ut", "&Kopier",  "&Lim inn",
                             "Slett",  "&Merk alt", "Steg &opp", "Steg &ned"};
    QTest::newRow("de_DE Qt's German")
        << "de_DE.UTF-8"
        << "" << QStringList{"&Rückgängig",      "Wieder&herstellen", "&Ausschneiden",
                             "&Kopieren",        "Einf&ügen",         "Löschen",
                             "&Alles auswählen", "&Inkrementieren",   "&Dekrementieren"};
    QTest::newRow("ar_EG Qt's Arabic, the window still left to right")
        << "ar_EG.UTF-8"
        << "" << QStringList{"&تراجع", "أ&عد",      "&قصّ",         "ا&نسخ",      "أل&صق",
                             "احذف",   "&حدّد الكلّ", "خطوة لأ&على", "خطوة لأ&سفل"};
    QTest::newRow("C stays English") << "C.UTF-8"
                                     << "" << kEnglish;
    QTest::newRow("en_US stays English") << "en_US.UTF-8"
                                         << "" << kEnglish;
    QTest::newRow("sv then nb: no Qt words in Swedish, so Bokmål") << "sv_SE.UTF-8"
                                                                   << "sv:nb" << kBokmal;
    QTest::newRow("en then nb: English comes first") << "nb_NO.UTF-8"
                                                     << "en_US:nb" << kEnglish;
}

void TestQtTranslations::wordsFollowTheLanguage()
{
    QFETCH(QString, all);
    QFETCH(QString, language);
    QFETCH(QStringList, menu);

    QProcessEnvironment environment = InLocale(QProcessEnvironment::systemEnvironment(), all);
    if (!language.isEmpty())
        environment.insert("LANGUAGE", language);
    environment.insert(kChildVariable, "1");

    const ChildRun child = RunThisProgramAgain(environment);
    QVERIFY2(child.passed, qPrintable(child.report));
    const QString output = QString::fromUtf8(child.standardOutput);
    // QtTest's own report comes between; its lines hold no tab.
    QMap<QString, QStringList> seen;
    for (const QString& line : output.split('\n', Qt::SkipEmptyParts))
        if (line.contains('\t'))
            seen[line.section('\t', 0, 0)] << line.section('\t', 1);

    QCOMPARE(seen.value("menu"), menu);
    QCOMPARE(seen.value("own"),
             QStringList({"Butterfly som inverted V antenne", "Frekvens i MHz", "Hjørnehøyde (m)",
                          "Avslutt", "Toppunktet", "Butterfly"}));
    QCOMPARE(seen.value("direction"), QStringList{"left to right"});
}

// The child: the real application and windows in the environment it was started with.
class TestWordsSeen : public WindowSuite
{
    Q_OBJECT

public:
    TestWordsSeen()
        : WindowSuite(Opening::BeforeEachTest, Showing::Exposed)
    {}

private slots:
    void contextMenuAndOwnTexts();
};

void TestWordsSeen::contextMenuAndOwnTexts()
{
    TfrmMain& window = mainWindow();
    auto* field = control<FloatSpinEdit>("fseFrekvens");
    QVERIFY(field);
    const auto write = [](const char* kind, const QString& text) {
        std::printf("%s\t%s\n", kind, qPrintable(text));
    };

    // The menu runs its own event loop: read and closed from within it.
    QStringList entries;
    QTimer reader;
    connect(&reader, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                entries << action->text().section('\t', 0, 0);
        menu->close();
        reader.stop();
    });
    reader.start(10);
    const EventLoopGuard guard(20000, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    // Right-clicked in the field's text, left of its arrows, as a user would.
    const QPoint inText = field->mapTo(&window, QPoint(field->width() / 4, field->height() / 2));
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, Qt::NoModifier, inText);
    QTRY_VERIFY2(!entries.isEmpty(), "no context menu opened");
    for (const QString& entry : entries)
        write("menu", entry);

    write("own", window.windowTitle());
    for (const char* name : {"Label1", "Label2"})
        write("own", control<QLabel>(name)->text());
    for (const char* name : {"btnExit", "Button1", "Button2"})
        write("own", control<QAbstractButton>(name)->text());
    write("direction", field->isLeftToRight() ? "left to right" : "right to left");
    std::fflush(stdout);
}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        Application app(argc, argv);
        TestWordsSeen test;
        return QTest::qExec(&test, argc, argv);
    }
    QCoreApplication app(argc, argv);
    TestQtTranslations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qt_translations.moc"
