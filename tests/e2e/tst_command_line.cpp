/*
 * Runs the built program once per data row with QProcess and compares its standard output,
 * standard error and exit status with what the row expects. The rows combine a locale and
 * arguments with two patterns and a status, and the end of a row's name says whether the program
 * gets a display. One X display, started before the first row and stopped after the last, serves
 * the rows that need one.
 */
#include "e2e_environment.h"
#include "locale_environment.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

// The program's command line as a user or a package tool meets it: --help, --version and a
// usage error are answered on the terminal with their exit statuses, with a display or
// without one, and open no window. Qt's words in them follow the user's language.

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void answersWithoutStarting_data();
    void answersWithoutStarting();

private:
    E2eEnvironment m_environment;
};

void TestCommandLine::initTestCase()
{
    QString fault;
    // A failure here makes Qt Test skip every row, but cleanupTestCase() still runs.
    QVERIFY2(m_environment.start(QSize(800, 600), fault), qPrintable(fault));
}

void TestCommandLine::cleanupTestCase()
{
    m_environment.stop();
}

void TestCommandLine::answersWithoutStarting_data()
{
    // Each row streams its values in this order, and answersWithoutStarting() fetches them by
    // these names and types.
    QTest::addColumn<QString>("locale"); // LC_ALL
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");      // a pattern for the whole of standard output
    QTest::addColumn<QString>("errorOutput"); // and of standard error

    // Escaped because the patterns are regular expressions: a bare dot in the version would match
    // any character.
    const QString version =
        QRegularExpression::escape(QStringLiteral("butterfly-antenna " BUTTERFLY_VERSION "\n"));
    // The usage names the program's options and Qt's, whatever path started the program.
    const QString usage = QStringLiteral(
        "Usage: butterfly-antenna \\[options\\]\n(.|\n)*-h, --help(.|\n)*-v, --version"
        "(.|\n)*--platform <platformName\\[:options\\]>(.|\n)*--style <style>(.|\n)*");

    // The test reads the display choice back from the end of the row's name, so `where` must stay
    // last in it. "without a display" does not end with "with a display", so the two cannot be
    // confused.
    for (const bool display : {false, true}) {
        const char* where = display ? "with a display" : "without a display";
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::addRow("%s, %s", name, where);
        };
        // An empty pattern matches only an empty stream, so this row also demands silence on
        // standard error.
        row("--version") << "C.UTF-8" << QStringList{"--version"} << 0 << version << "";
        row("-v") << "C.UTF-8" << QStringList{"-v"} << 0 << version << "";
        row("--help") << "C.UTF-8" << QStringList{"--help"} << 0 << usage << "";
        row("-h") << "C.UTF-8" << QStringList{"-h"} << 0 << usage << "";
        // The message names the option without its value: "--frequency=7" is reported as
        // 'frequency'.
        row("unknown option: the error and the usage, status 2")
            << "C.UTF-8" << QStringList{"--frequency=7"} << 2 << ""
            << "butterfly-antenna: Unknown option 'frequency'.\n\n" + usage;
        row("an argument, which the program takes none of")
            << "C.UTF-8" << QStringList{"antenna.txt"} << 2 << ""
            << "butterfly-antenna: Unexpected argument 'antenna.txt'.\n\n" + usage;
        row("Qt's option without its value")
            << "C.UTF-8" << QStringList{"-style"} << 2 << ""
            << "butterfly-antenna: Missing value after '-style'.\n\n" + usage;
        // Reaching the version with status 0 shows that each option before it was accepted, with
        // its value as a separate argument, with two dashes or after an equals sign.
        row("Qt's options beside --version are Qt's, in either spelling")
            << "C.UTF-8"
            << QStringList{"-platform", "offscreen", "--reverse", "-style=Fusion", "--version"} << 0
            << version << "";
    }

    // Qt's words in Bokmål from the program, in other languages from Qt; the program's own
    // words stay as they are.
    const QString bokmalUsage =
        QStringLiteral("Bruk: butterfly-antenna \\[valg\\]\n(.|\n)*Valg:\n"
                       " +-h, --help +Viser hjelp om valgene på\\s+kommandolinjen\\.\n(.|\n)*"
                       "--platform <platformName\\[:options\\]> +QPA-tillegg\\.(.|\n)*"
                       "--style <style> +The widget style, such as Fusion\\.(.|\n)*");
    // These rows run only without a display, and the fixed ending keeps their names in the form
    // the test looks for.
    const auto row = [](const char* name) -> QTestData& {
        return QTest::addRow("%s, without a display", name);
    };
    row("nb_NO --help in Bokmål") << "nb_NO.UTF-8" << QStringList{"--help"} << 0 << bokmalUsage
                                  << "";
    row("nb_NO unknown option in Bokmål")
        << "nb_NO.UTF-8" << QStringList{"--frequency=7"} << 2 << ""
        << "butterfly-antenna: Ukjent valg «frequency».\n\n" + bokmalUsage;
    row("nb_NO Qt's option without its value in Bokmål")
        << "nb_NO.UTF-8" << QStringList{"-style"} << 2 << ""
        << "butterfly-antenna: Mangler verdi etter «-style».\n\n" + bokmalUsage;
    row("nb_NO --version as in English")
        << "nb_NO.UTF-8" << QStringList{"--version"} << 0 << version << "";
    // "[val]" does not match the Bokmål "[valg]", so falling back to Bokmål would fail this row.
    row("nn_NO --help in Qt's Nynorsk") << "nn_NO.UTF-8" << QStringList{"--help"} << 0
                                        << "Bruk: butterfly-antenna \\[val\\]\n(.|\n)*Val:\n(.|\n)*"
                                        << "";
    row("de_DE unknown option in Qt's German")
        << "de_DE.UTF-8" << QStringList{"--frequency=7"} << 2 << ""
        << "butterfly-antenna: Unbekannte Option 'frequency'.\n\n"
           "Aufruf: butterfly-antenna \\[Optionen\\]\n(.|\n)*";
}

void TestCommandLine::answersWithoutStarting()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, errorOutput);
    const bool display = QString::fromLatin1(QTest::currentDataTag()).endsWith("with a display");

    QProcess program;
    QProcessEnvironment environment = InLocale(QProcessEnvironment::systemEnvironment(), locale);
    // Removed for both kinds of row, so that nothing of the tester's own desktop reaches the
    // program; otherwise a row without a display could still find one.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"})
        environment.remove(QString::fromLatin1(name));
    if (display)
        environment.insert("DISPLAY", m_environment.displayName());
    program.setProcessEnvironment(environment);
    // If the program cannot be started, waitForFinished() returns false too, and the row fails
    // with the same message. After a timeout, QProcess kills the program when it is destroyed.
    program.start(qEnvironmentVariable("BUTTERFLY_PROGRAM"), arguments);
    // A program that opened its window instead would not end.
    QVERIFY2(program.waitForFinished(30000), "the program did not end by itself");
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // Anchoring makes the pattern cover the whole stream, so one extra line before or after the
    // expected text fails the row.
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(output)).match(out).hasMatch(),
             qPrintable("standard output:\n" + out));
    QVERIFY2(
        QRegularExpression(QRegularExpression::anchoredPattern(errorOutput)).match(err).hasMatch(),
        qPrintable("standard error:\n" + err));
    // Compared last, so that a wrong answer shows its text first rather than a bare number.
    QCOMPARE(program.exitCode(), status);
}

// The test itself needs no display, as only the program it starts may use one.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
