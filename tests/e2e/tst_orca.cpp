#include "accessibility_bus.h"
#include "decimal_separator_mark.h"
#include "e2e_environment.h"
#include "orca_session.h"
#include "program_on_display.h"
#include "user_session.h"

#include <QtTest>

#include <memory>
#include <optional>

// What a blind user hears: the real program under the real Orca at its default settings, on
// a display, window manager and accessibility bus of the test's own, driven by real keys with
// Insert as the Orca key. What Orca says is read from its debug file.

namespace {
constexpr int kWait = 30000; // for anything Orca is to say; a loaded machine may take long
constexpr int kQuiet = 1500; // Orca has said all it will of a key when quiet this long
// Orca has done with the last key, and its speech is synthesized, when quiet this long. Qt
// gives Orca 100 ms to claim a key and then hands it to the widget, and Orca first stops any
// speech still being synthesized, which on a loaded machine alone can take longer.
constexpr int kSettle = 1000;
} // namespace

class TestOrca : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void speaksTheResults_data();
    void speaksTheResults();
    void saysATextIsNoNumber_data();
    void saysATextIsNoNumber();

private:
    // Starts Orca, then the program, in `locale`, as on a desktop where a screen reader runs.
    void startOrcaAndProgram(const QString& locale);
    // Once Orca is quiet, as a user waits to hear the last answer, presses `keys` (xdotool
    // names) and returns the index of the first utterance after them that satisfies
    // `wanted`, failing the test when none comes.
    int pressAndHear(const QStringList& keys, const std::function<bool(const QString&)>& wanted,
                     const char* what);
    // The utterances from index `from` on that name the results, once Orca has gone quiet.
    QStringList resultsSaidSince(int from);
    bool closeDetailWindow(const QString& title);
    QString said(int from);

    E2eEnvironment m_environment;
    AccessibilityBus m_bus;
    std::unique_ptr<OrcaSession> m_orca;
    std::unique_ptr<ProgramOnDisplay> m_program;
};

void TestOrca::initTestCase()
{
    // Not a missing tool but a user's own Orca, which this test must not disturb.
    if (OrcaSession::anotherOrcaRuns())
        QSKIP("Orca runs already for this user, and Orca starts only once per user");
    QString fault;
    QVERIFY2(m_environment.start(QSize(1024, 768), fault, "openbox"), qPrintable(fault));
    QVERIFY2(m_bus.start(m_environment.displayName()), qPrintable(m_bus.error()));
}

void TestOrca::cleanup()
{
    m_program.reset();
    if (m_orca && QTest::currentTestFailed()) {
        m_orca->keepFiles();
        qInfo("Orca's debug file stays: %s", qPrintable(m_orca->debugFile()));
    }
    m_orca.reset();
}

void TestOrca::cleanupTestCase()
{
    cleanup();
    QVERIFY2(m_bus.stop(), qPrintable(m_bus.error()));
    m_environment.stop();
}

QString TestOrca::said(int from)
{
    return m_orca->utterances().mid(from).join("\n  ");
}

int TestOrca::pressAndHear(const QStringList& keys,
                           const std::function<bool(const QString&)>& wanted, const char* what)
{
    m_orca->waitForSilence(kSettle, kWait);
    const int from = int(m_orca->utterances().size());
    if (!m_environment.display->xdotool(QStringList{"key"} << keys)) {
        QTest::qFail("xdotool failed", __FILE__, __LINE__);
        return -1;
    }
    const int heard = m_orca->waitFor(wanted, from, kWait);
    if (heard < 0)
        QTest::qFail(qPrintable(QStringLiteral("Orca never said %1 after %2; it said:\n  %3")
                                    .arg(what, keys.join(' '), said(from))),
                     __FILE__, __LINE__);
    return heard;
}

QStringList TestOrca::resultsSaidSince(int from)
{
    m_orca->waitForSilence(kQuiet, kWait);
    QStringList results;
    for (const QString& utterance : m_orca->utterances().mid(from))
        if (utterance.contains("Sidelengde"))
            results << utterance;
    return results;
}

bool TestOrca::closeDetailWindow(const QString& title)
{
    const std::optional<XDisplay::Window> window = m_program->window(title);
    return window && m_environment.display->requestClose(window->id);
}

void TestOrca::startOrcaAndProgram(const QString& locale)
{
    QProcessEnvironment environment = userEnvironment(m_environment.displayName(), locale);
    environment.insert("DBUS_SESSION_BUS_ADDRESS", m_bus.sessionBusAddress());
    environment.insert("XDG_RUNTIME_DIR", m_bus.runtimeDirectory());
    environment.remove("AT_SPI_BUS_ADDRESS");
    m_orca = std::make_unique<OrcaSession>();
    QVERIFY2(m_orca->start(environment, locale), qPrintable(m_orca->error()));

    // As on a desktop where a screen reader runs.
    environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    m_program = std::make_unique<ProgramOnDisplay>(m_environment);
    QVERIFY(m_program->start({.environment = environment, .forwardOutput = true}));
}

void TestOrca::speaksTheResults_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("voice");

    QTest::newRow("nb_NO, Norwegian voice") << "nb_NO.UTF-8"
                                            << ","
                                            << "nb-no";
    QTest::newRow("en_US") << "en_US.UTF-8"
                           << "."
                           << "en-us";
}

void TestOrca::speaksTheResults()
{
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    QFETCH(QString, voice);
    const auto localized = [&](const QString& text) {
        return WithDecimalSeparator(text, separator);
    };
    const auto startsWith = [](const QString& start) {
        return [start](const QString& utterance) { return utterance.startsWith(start); };
    };
    const auto is = [](const QString& text) {
        return [text](const QString& utterance) { return utterance == text; };
    };

    startOrcaAndProgram(locale);
    if (QTest::currentTestFailed())
        return;

    // At the start the focus is on "Avslutt"; nothing speaks the results unasked.
    const int start = m_orca->waitFor(startsWith("Avslutt"), 0, 60000);
    QVERIFY2(start >= 0,
             qPrintable("Orca never presented the main window; it said:\n  " + said(0)));
    QVERIFY2(resultsSaidSince(0).isEmpty(), qPrintable(said(0)));
    qInfo("At the start: %s", qPrintable(said(0)));
    // Orca's voice follows the locale.
    QCOMPARE(m_orca->voiceLanguage(), voice);

    // Goal: focusing a field speaks it, its value and the results with what they measure.
    const QString startResults = localized("Sidelengde 13#5 meter, fødepunktets høyde 12#5 meter.");
    int heard =
        pressAndHear({"Tab"}, startsWith(localized("Frekvens i MHz 3#700")), "the frequency");
    QVERIFY(heard >= 0);
    QVERIFY2(m_orca->waitFor(is(startResults), heard, kWait) >= 0, qPrintable(said(heard)));
    qInfo("Tab to the frequency: %s", qPrintable(said(heard)));
    heard = pressAndHear({"Tab"}, startsWith(localized("Hjørnehøyde (m) 3#0")), "the height");
    QVERIFY(heard >= 0);
    QVERIFY2(m_orca->waitFor(is(startResults + " Hjørnene bør ligge minst 3m over bakkenivå."),
                             heard, kWait) >= 0,
             qPrintable(said(heard)));
    qInfo("Tab to the corner height: %s", qPrintable(said(heard)));
    QVERIFY(pressAndHear({"shift+Tab"}, startsWith("Frekvens i MHz"), "the frequency") >= 0);
    m_orca->waitForSilence(kQuiet, kWait);

    // Goal: typing speaks the new results once, with what they measure, here and on the
    // braille line; an edit that leaves them as they were says nothing of them.
    const QString at7MHz = localized("Sidelengde 7#1 meter, fødepunktets høyde 8#0 meter.");
    int from = int(m_orca->utterances().size());
    const int brailled = int(m_orca->brailleLines().size());
    QVERIFY(pressAndHear({"End", "shift+Home", "7"}, is(at7MHz), "the results at 7 MHz") >= 0);
    QCOMPARE(resultsSaidSince(from), QStringList{at7MHz});
    QVERIFY2(m_orca->brailleLines().mid(brailled).contains(at7MHz),
             qPrintable(m_orca->brailleLines().mid(brailled).join('\n')));
    qInfo("Typing 7 over the selected 3%s700: %s", qPrintable(separator), qPrintable(said(from)));
    from = int(m_orca->utterances().size());
    QVERIFY(pressAndHear({"period", "0"}, is("0"), "the echo of 0") >= 0);
    QCOMPARE(resultsSaidSince(from), QStringList());

    // Stepping the corner height: the new feed-point height, once.
    QVERIFY(pressAndHear({"Tab"}, startsWith("Hjørnehøyde (m)"), "the height") >= 0);
    m_orca->waitForSilence(kQuiet, kWait);
    from = int(m_orca->utterances().size());
    const QString stepped = localized("Sidelengde 7#1 meter, fødepunktets høyde 8#1 meter.");
    QVERIFY(pressAndHear({"Up"}, is(stepped), "the results at 3.1 m") >= 0);
    QCOMPARE(resultsSaidSince(from), QStringList{stepped});
    qInfo("Up in the corner height: %s", qPrintable(said(from)));

    // Goal: flat review, from the field up over the captions to the nearest dimension label,
    // and "where am I" on it give the dimension with what it measures.
    const QString label = localized("Sidelengde 7#1 meter");
    from = int(m_orca->utterances().size());
    // One key at a time: a second one while Orca still speaks the first's line may reach the
    // field unclaimed.
    QVERIFY(pressAndHear({"KP_Home"}, is("Frekvens i MHz Hjørnehøyde (m)"), "the captions") >= 0);
    QVERIFY(pressAndHear({"KP_Home"}, is(label), "a dimension in flat review") >= 0);
    QVERIFY(pressAndHear({"Insert+KP_Begin"}, startsWith(label + ' '), "where am I") >= 0);
    qInfo("Flat review, two lines up, then where am I: %s", qPrintable(said(from)));
    // Flat review of the whole window, line by line from the top: each dimension with what it
    // measures, and nothing of the announcement of results.
    const QString last = localized("7#0 3#1 Toppunktet Butterfly Avslutt");
    from = int(m_orca->utterances().size());
    // A double press, so both keys at once: the second stops only the echo of the first.
    QVERIFY(pressAndHear({"KP_Add", "KP_Add"}, is(last), "flat review of the window") >= 0);
    const QStringList read = m_orca->utterances().mid(from);
    const QString feedPoint = localized("Fødepunktets høyde over bakken 8#1 meter");
    QCOMPARE(read.mid(read.indexOf("Antennetegning")),
             QStringList({"Antennetegning", label, label, feedPoint, label, label, label, label,
                          "Frekvens i MHz Hjørnehøyde (m)", last}));

    // Goal: each detail window speaks its title and what its picture shows.
    QVERIFY(pressAndHear({"Tab"}, startsWith("Toppunktet"), "the Toppunktet button") >= 0);
    struct Detail {
        const char* title;
        const char* described; // a part of the picture's description
    };
    for (const Detail& detail : {Detail{"Toppunktet", "b og c er fødepunktet"},
                                 Detail{"Butterfly", "Piler viser strømmens retning"}}) {
        const QString title = QString::fromUtf8(detail.title);
        const QString described = QString::fromUtf8(detail.described);
        heard = pressAndHear(
            {"Return"},
            [&](const QString& utterance) {
                return utterance.startsWith(title + ' ') && utterance.contains(described);
            },
            detail.title);
        QVERIFY(heard >= 0);
        qInfo("Opening %s: %s", detail.title, qPrintable(said(heard)));
        m_orca->waitForSilence(kQuiet, kWait);
        from = int(m_orca->utterances().size());
        QVERIFY2(closeDetailWindow(title), detail.title);
        // The focus comes back to the button that opened the window.
        QVERIFY2(m_orca->waitFor(startsWith(title), from, kWait) >= 0, qPrintable(said(from)));
        m_orca->waitForSilence(kQuiet, kWait);
        if (title == "Toppunktet")
            QVERIFY(pressAndHear({"Tab"}, startsWith("Butterfly"), "the Butterfly button") >= 0);
    }
}

void TestOrca::saysATextIsNoNumber_data()
{
    speaksTheResults_data();
}

// A lone sign typed into the frequency and left is no number: back in the field, Orca says so
// before the results, which stay those of the number before it.
void TestOrca::saysATextIsNoNumber()
{
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    const auto localized = [&](const QString& text) {
        return WithDecimalSeparator(text, separator);
    };
    const auto startsWith = [](const QString& start) {
        return [start](const QString& utterance) { return utterance.startsWith(start); };
    };

    startOrcaAndProgram(locale);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_orca->waitFor(startsWith("Avslutt"), 0, 60000) >= 0,
             qPrintable("Orca never presented the main window; it said:\n  " + said(0)));
    QVERIFY(pressAndHear({"Tab"}, startsWith("Frekvens i MHz"), "the frequency") >= 0);
    m_orca->waitForSilence(kQuiet, kWait);
    if (!m_environment.display->xdotool({"key", "End", "shift+Home", "minus"}))
        QFAIL("xdotool failed");
    QVERIFY(pressAndHear({"Tab"}, startsWith("Hjørnehøyde (m)"), "the height") >= 0);
    const int heard = pressAndHear({"shift+Tab"}, startsWith("Frekvens i MHz"), "the frequency");
    QVERIFY(heard >= 0);
    const QString noNumber =
        localized("Ikke et tall. Sidelengde 13#5 meter, fødepunktets høyde 12#5 meter.");
    QVERIFY2(m_orca->waitFor([&](const QString& utterance) { return utterance == noNumber; }, heard,
                             kWait) >= 0,
             qPrintable(said(heard)));
    qInfo("Back in the frequency field left at -: %s", qPrintable(said(heard)));
}

QTEST_GUILESS_MAIN(TestOrca)
#include "tst_orca.moc"
