#include "designed_rects.h"
#include "dimension_labels_on_screen.h"
#include "program_on_display.h"
#include "user_session.h"
#include "x_display.h"
#include "xvfb_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QStandardPaths>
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

    XvfbServer m_server;
    std::unique_ptr<XDisplay> m_display;
    std::vector<std::unique_ptr<ProgramOnDisplay>> m_programs;
};

void TestProgramOnX::initTestCase()
{
    if (!XvfbServer::installed())
        QSKIP("Xvfb is not installed (Debian package xvfb)");
    QVERIFY2(QFileInfo(qEnvironmentVariable("BUTTERFLY_PROGRAM")).isExecutable(),
             "BUTTERFLY_PROGRAM names no program");
    QVERIFY2(m_server.start(kScreenSize), qPrintable(m_server.error()));
    m_display = std::make_unique<XDisplay>(m_server.display());
    QVERIFY2(m_display->connected(), "cannot connect to the Xvfb display");
    QCOMPARE(m_display->screenSize(), kScreenSize);
}

void TestProgramOnX::cleanup()
{
    m_programs.clear();
}

void TestProgramOnX::cleanupTestCase()
{
    m_display.reset();
    m_server.stop();
}

// On the bare X server the program's windows are top-level ones.
ProgramOnDisplay* TestProgramOnX::startProgram(const QString& locale)
{
    m_programs.push_back(std::make_unique<ProgramOnDisplay>(*m_display, m_server.display(),
                                                            ProgramOnDisplay::Windows::TopLevel));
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
    const QDeadlineTimer deadline(15000);
    do {
        const QImage screen = m_display->grab();
        if (screen.isNull()) {
            fault = "the screen cannot be read";
            return false;
        }
        fault = labelFault(screen, window.geometry.topLeft());
        if (fault.isEmpty())
            return true;
        QTest::qWait(50);
    } while (!deadline.hasExpired());
    return false;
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
    if (m_display->grab().save(file))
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
    for (const XDisplay::Window& window : m_display->topLevelWindows())
        stillMapped |= window.id == firstWindow.id && window.viewable;
    QVERIFY(stillMapped);

    QVERIFY2(closeAndExpectStatusZero(first, firstWindow, fault), qPrintable(fault));
}

// Letters made with dead keys reach the program through its input context, not as key presses;
// a field takes none of them. The labels tell: typing dead acute, e, dead diaeresis, u and 5
// must leave the same labels as typing 5 alone, because the field then reads 5 MHz.
void TestProgramOnX::deadKeysTypeOnlyTheirDigits()
{
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    QVERIFY2(!xdotool.isEmpty(), "xdotool is not installed (Debian package xdotool)");
    ProgramOnDisplay* program = startProgram("nb_NO.UTF-8");
    XDisplay::Window window;
    QVERIFY2(waitForWindow(program, window), "no window mapped");
    QString fault;
    QVERIFY2(waitUntilDrawn(window, fault), qPrintable(fault));

    const QPoint origin = window.geometry.topLeft();
    const QRect label(origin + QPoint(80, 338), kTextBox);   // lh1
    const QPoint field = origin + QPoint(10 + 15, 494 + 11); // fseFrekvens, in its text
    const auto retype = [&](const QStringList& keys) {
        // A click into the field, everything selected, then the keys.
        return m_display->clickAndType(field, QStringList{"End", "shift+Home"} << keys);
    };
    const auto labelImage = [&] { return m_display->grab().copy(label); };
    // Waits until the label looks as `wanted` says, then until it is drawn completely.
    const auto waitForLabel = [&](const std::function<bool(const QImage&)>& wanted) {
        const QDeadlineTimer deadline(10000);
        QImage seen = labelImage();
        while (!wanted(seen) && !deadline.hasExpired()) {
            QTest::qWait(50);
            seen = labelImage();
        }
        QTest::qWait(100);
        return wanted(labelImage());
    };

    const QImage start = labelImage();
    QVERIFY(retype({"5"}));
    QVERIFY2(waitForLabel([&](const QImage& seen) { return seen != start; }),
             "typing 5 changed no label");
    const QImage five = labelImage();
    QVERIFY(retype({"7"}));
    QVERIFY2(waitForLabel([&](const QImage& seen) { return seen != five; }),
             "typing 7 changed no label");

    QVERIFY(retype({"dead_acute", "e", "dead_diaeresis", "u", "5"}));
    if (!waitForLabel([&](const QImage& seen) { return seen == five; }))
        keepScreenshot("dead keys");
    QVERIFY2(labelImage() == five, "the labels do not show the dimensions for 5 MHz: the field "
                                   "took the letters of the dead keys");

    QVERIFY2(closeAndExpectStatusZero(program, window, fault), qPrintable(fault));
}

QTEST_GUILESS_MAIN(TestProgramOnX)
#include "tst_program_on_x.moc"
