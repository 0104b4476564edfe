#include "designed_rects.h"
#include "dimension_labels_on_screen.h"
#include "e2e_environment.h"
#include "program_on_display.h"
#include "user_session.h"

#include <QDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

// The program as a user meets it: started on an X display of its own, its window
// mapped, centred and drawn with the dimensions on their green spots, and ended by the close
// request a window manager sends for the close box.

namespace {
const QSize kClientSize = DesignedClientSize("u_frmMain");
// Odd on both axes, so that centring has to divide with a remainder.
const QSize kScreenSize(1025, 769);

} // namespace

class TestProgramOnX : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void showsDimensionsAndClosesOnRequest_data();
    void showsDimensionsAndClosesOnRequest();
    void twoCopiesRunIndependently();
    void deadKeysTypeOnlyTheirDigits();

private:
    ProgramOnDisplay* startProgram(const QString& locale);
    bool waitForWindow(ProgramOnDisplay* program, XDisplay::Window& found);
    bool waitUntilDrawn(const XDisplay::Window& window, QString& fault);
    bool closeAndExpectStatusZero(ProgramOnDisplay* program, const XDisplay::Window& window,
                                  QString& fault);
    void keepScreenshot(const QString& name);

    E2eEnvironment m_environment;
    std::vector<std::unique_ptr<ProgramOnDisplay>> m_programs;
};

void TestProgramOnX::initTestCase()
{
    QString fault;
    QVERIFY2(m_environment.start(kScreenSize, fault), qPrintable(fault));
    QCOMPARE(m_environment.display->screenSize(), kScreenSize);
}

void TestProgramOnX::cleanup()
{
    m_programs.clear();
}

void TestProgramOnX::cleanupTestCase()
{
    m_environment.stop();
}

ProgramOnDisplay* TestProgramOnX::startProgram(const QString& locale)
{
    m_programs.push_back(std::make_unique<ProgramOnDisplay>(m_environment));
    m_programs.back()->start(locale);
    return m_programs.back().get();
}

bool TestProgramOnX::waitForWindow(ProgramOnDisplay* program, XDisplay::Window& found)
{
    return program->waitForWindow(kMainWindowTitle, found);
}

// Waits until the window shows every label on its spot; says what is wrong if it never does.
bool TestProgramOnX::waitUntilDrawn(const XDisplay::Window& window, QString& fault)
{
    QImage screen;
    fault = WaitUntilLabelsDrawn(*m_environment.display, window.geometry.topLeft(), 15000, screen);
    return fault.isEmpty();
}

bool TestProgramOnX::closeAndExpectStatusZero(ProgramOnDisplay* program,
                                              const XDisplay::Window& window, QString& fault)
{
    return program->closeAndExpectStatusZero(window.id, fault, 10000);
}

// A failing check leaves the screen beside the test's output for a look.
void TestProgramOnX::keepScreenshot(const QString& name)
{
    QString file = name;
    file.replace(QRegularExpression("[^A-Za-z0-9_]+"), "_");
    file = QDir::current().absoluteFilePath("screen_" + file + ".png");
    if (m_environment.display->grab().save(file))
        qWarning("screen saved as %s", qPrintable(file));
}

void TestProgramOnX::showsDimensionsAndClosesOnRequest_data()
{
    QTest::addColumn<QString>("locale"); // LANG and LC_ALL; empty leaves both unset

    QTest::newRow("no locale set") << "";
    QTest::newRow("unknown locale") << "xx_YY.UTF-8";
    QTest::newRow("nb_NO") << "nb_NO.UTF-8";
    QTest::newRow("de_DE") << "de_DE.UTF-8";
    QTest::newRow("en_US") << "en_US.UTF-8";
    QTest::newRow("ar_EG") << "ar_EG.UTF-8";
}

void TestProgramOnX::showsDimensionsAndClosesOnRequest()
{
    QFETCH(QString, locale);

    ProgramOnDisplay* program = startProgram(locale);
    XDisplay::Window window;
    QVERIFY2(waitForWindow(program, window), qPrintable("no window mapped: " + program->output()));

    // Centred on the screen by integer division; no window manager, so no frame.
    QCOMPARE(window.geometry.size(), kClientSize);
    QCOMPARE(window.geometry.topLeft(), QPoint((kScreenSize.width() - kClientSize.width()) / 2,
                                               (kScreenSize.height() - kClientSize.height()) / 2));

    QString fault;
    if (!waitUntilDrawn(window, fault))
        keepScreenshot(QTest::currentDataTag());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    QVERIFY2(closeAndExpectStatusZero(program, window, fault), qPrintable(fault));
}

void TestProgramOnX::twoCopiesRunIndependently()
{
    ProgramOnDisplay* first = startProgram("nb_NO.UTF-8");
    XDisplay::Window firstWindow;
    QVERIFY2(waitForWindow(first, firstWindow), "the first copy mapped no window");
    ProgramOnDisplay* second = startProgram("nb_NO.UTF-8");
    XDisplay::Window secondWindow;
    QVERIFY2(waitForWindow(second, secondWindow), "the second copy mapped no window");
    QVERIFY(firstWindow.id != secondWindow.id);
    QVERIFY(first->running());

    // Both centred, the second on top of the first. Closing it uncovers the first, which
    // must go on running and draw itself again.
    QString fault;
    QVERIFY2(waitUntilDrawn(secondWindow, fault), qPrintable(fault));
    QVERIFY2(closeAndExpectStatusZero(second, secondWindow, fault), qPrintable(fault));
    QVERIFY(first->running());
    if (!waitUntilDrawn(firstWindow, fault))
        keepScreenshot("first copy after closing the second");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    bool stillMapped = false;
    for (const XDisplay::Window& window : m_environment.display->topLevelWindows())
        stillMapped |= window.id == firstWindow.id && window.viewable;
    QVERIFY(stillMapped);

    QVERIFY2(closeAndExpectStatusZero(first, firstWindow, fault), qPrintable(fault));
}

// Letters made with dead keys are composed by the program's input context from the key presses
// it gets; a field takes none of them. The labels tell: typing dead acute, e, dead diaeresis, u and
// 5 must leave the same labels as typing 5 alone, because the field then reads 5 MHz. That proves
// something only when the keys did reach the program: its window is watched for them.
void TestProgramOnX::deadKeysTypeOnlyTheirDigits()
{
    ProgramOnDisplay* program = startProgram("nb_NO.UTF-8");
    XDisplay::Window window;
    QVERIFY2(waitForWindow(program, window), "no window mapped");
    QString fault;
    QVERIFY2(waitUntilDrawn(window, fault), qPrintable(fault));
    XDisplay& display = *m_environment.display;

    const QPoint origin = window.geometry.topLeft();
    const QRect label(origin + DesignedRect("u_frmMain", "lh1").topLeft(), kTextBox);
    const QPoint field = origin + InFrequencyText();
    const auto retype = [&](const QStringList& keys) {
        // A click into the field, everything selected, then the keys.
        return display.clickAndType(field, QStringList{"End", "shift+Home"} << keys);
    };
    const auto labelImage = [&] { return display.grab().copy(label); };
    // Waits until the label looks as `wanted` says on a screen that has stopped changing.
    const auto waitForLabel = [&](const std::function<bool(const QImage&)>& wanted) {
        QImage screen;
        return display.waitForSettledScreen(
            screen, [&](const QImage& seen) { return wanted(seen.copy(label)); }, 10000);
    };

    const QImage start = labelImage();
    QVERIFY(retype({"5"}));
    QVERIFY2(waitForLabel([&](const QImage& seen) { return seen != start; }),
             "typing 5 changed no label");
    const QImage five = labelImage();
    QVERIFY(retype({"7"}));
    QVERIFY2(waitForLabel([&](const QImage& seen) { return seen != five; }),
             "typing 7 changed no label");

    QVERIFY(retype({}));
    display.watchKeyPresses(window.id);
    const QStringList deadKeys{"dead_acute", "e", "dead_diaeresis", "u", "5"};
    QVERIFY(display.xdotool(QStringList{"key"} << deadKeys));
    const bool arrived =
        QTest::qWaitFor([&] { return display.keyPressesSeen() >= deadKeys.size(); }, 10000);
    QVERIFY2(arrived, qPrintable(QStringLiteral("%1 of the %2 keys reached the program")
                                     .arg(display.keyPressesSeen())
                                     .arg(deadKeys.size())));
    if (!waitForLabel([&](const QImage& seen) { return seen == five; }))
        keepScreenshot("dead keys");
    QVERIFY2(labelImage() == five, "the labels do not show the dimensions for 5 MHz: the field "
                                   "took the letters of the dead keys");
    QCOMPARE(display.keyPressesSeen(), deadKeys.size());

    QVERIFY2(closeAndExpectStatusZero(program, window, fault), qPrintable(fault));
}

QTEST_GUILESS_MAIN(TestProgramOnX)
#include "tst_program_on_x.moc"
