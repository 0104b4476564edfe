#include "child_run.h"
#include "decimal_separator_mark.h"
#include "float_spin_edit.h"
#include "locale_environment.h"
#include "platform/platform.h"
#include "test_actions.h"
#include "window_suite.h"

#include <QtTest>

// The main window under the regional settings users have: every text it shows and reads uses
// the one separator that LANG, LC_NUMERIC and LC_ALL imply. Qt reads the locale once, when the
// application starts, so each row runs this program again in a process of its own, with the
// environment of that row; the child checks a real window and reports through its exit status.

namespace {
// Set in the child, to the separator its window must use.
constexpr char kChildVariable[] = "BUTTERFLY_EXPECTED_SEPARATOR";
} // namespace

class TestMainWindowLocales : public QObject
{
    Q_OBJECT

private slots:
    void windowInLocale_data();
    void windowInLocale();
};

void TestMainWindowLocales::windowInLocale_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("numeric"); // LC_NUMERIC
    QTest::addColumn<QString>("all");     // LC_ALL
    QTest::addColumn<QString>("separator");

    // An empty column leaves that variable unset.
    QTest::newRow("nothing set") << ""
                                 << ""
                                 << ""
                                 << ".";
    QTest::newRow("unknown locale") << ""
                                    << ""
                                    << "xx_YY.UTF-8"
                                    << ".";
    QTest::newRow("en_US") << ""
                           << ""
                           << "en_US.UTF-8"
                           << ".";
    QTest::newRow("nb_NO") << ""
                           << ""
                           << "nb_NO.UTF-8"
                           << ",";
    QTest::newRow("de_DE") << ""
                           << ""
                           << "de_DE.UTF-8"
                           << ",";
    QTest::newRow("ar_EG, U+066B read as comma") << ""
                                                 << ""
                                                 << "ar_EG.UTF-8"
                                                 << ",";
    QTest::newRow("LANG alone") << "de_DE.UTF-8"
                                << ""
                                << ""
                                << ",";
    QTest::newRow("LC_NUMERIC over LANG") << "en_US.UTF-8"
                                          << "nb_NO.UTF-8"
                                          << ""
                                          << ",";
    QTest::newRow("LC_ALL over LC_NUMERIC") << "nb_NO.UTF-8"
                                            << "nb_NO.UTF-8"
                                            << "en_US.UTF-8"
                                            << ".";
}

void TestMainWindowLocales::windowInLocale()
{
    QFETCH(QString, lang);
    QFETCH(QString, numeric);
    QFETCH(QString, all);
    QFETCH(QString, separator);

    QProcessEnvironment environment = InLocale(QProcessEnvironment::systemEnvironment(), {});
    const auto setIf = [&](const char* name, const QString& value) {
        if (!value.isEmpty())
            environment.insert(name, value);
    };
    setIf("LANG", lang);
    setIf("LC_NUMERIC", numeric);
    setIf("LC_ALL", all);
    environment.insert(kChildVariable, separator);

    const ChildRun child = RunThisProgramAgain(environment);
    QVERIFY2(child.passed, qPrintable(child.report));
}

// The child: the real windows in the locale it was started with.
class TestWindowInLocale : public WindowSuite
{
    Q_OBJECT

public:
    TestWindowInLocale()
        : WindowSuite(Opening::BeforeEachTest, Showing::Active)
    {}

private slots:
    void startTextsAndTyping();
};

void TestWindowInLocale::startTextsAndTyping()
{
    const QString separator = qEnvironmentVariable(kChildVariable);
    QCOMPARE(QString(QChar(SystemDecimalSeparator())), separator);

    auto* frequency = control<FloatSpinEdit>("fseFrekvens");
    auto* height = control<FloatSpinEdit>("fseHjorneHoyde");
    const auto labels = [&] { return labelTexts(kDimensionLabels); };
    const auto expected = [&](const QString& side, const QString& feedPoint) {
        return QStringList(6, WithDecimalSeparator(side, separator))
               << WithDecimalSeparator(feedPoint, separator);
    };

    QCOMPARE(TextOf(frequency), "3" + separator + "700");
    QCOMPARE(TextOf(height), "3" + separator + "0");
    QCOMPARE(labels(), expected("13#5m", "12#5m"));

    // Typed with the full stop of a number pad, read with the locale's separator.
    TypeInto(height, "4.5");
    QCOMPARE(TextOf(height), "4" + separator + "5");
    QCOMPARE(labels(), expected("13#5m", "14#0m"));

    // A step writes the locale's separator too.
    ClickArrow(frequency, true);
    QCOMPARE(TextOf(frequency), "3" + separator + "800");
    QCOMPARE(labels(), expected("13#1m", "13#8m"));
}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        QApplication app(argc, argv);
        app.setAttribute(Qt::AA_Use96Dpi, true);
        TestWindowInLocale test;
        return QTest::qExec(&test, argc, argv);
    }
    QCoreApplication app(argc, argv);
    TestMainWindowLocales test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_main_window_locales.moc"
