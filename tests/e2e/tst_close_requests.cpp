#include "e2e_environment.h"
#include "program_on_display.h"

#include <QtTest>

#include <array>

// A close request is never lost: not when it follows the opening of a detail window at once,
// while the window is still being shown, nor when the main window's request follows the
// detail window's closing at once. Many short runs, each opening and closing the detail
// windows with varied delays before the main window is closed, on a display with or without
// a window manager.

namespace {
const QSize kScreenSize(1025, 769);
const QString kMainTitle = QStringLiteral("Butterfly som inverted V antenne");
const QPoint kButton1Centre(241 + 37, 492 + 12);
const QPoint kButton2Centre(328 + 37, 492 + 12);

// Milliseconds between an event and the close request that follows it; 0 sends the request
// the moment the click that opens the window has been made.
constexpr std::array kDelays{0, 1, 40, 0, 5, 150, 0, 15, 400, 2};
} // namespace

class TestCloseRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void neverLost();

private:
    void requestClose(uint32_t window, int cycle);

    E2eEnvironment m_environment;
    int m_runs = 0;
    int m_cyclesPerRun = 0;
};

void TestCloseRequests::initTestCase()
{
    if (!XvfbServer::installed())
        QSKIP("Xvfb is not installed (Debian package xvfb)");
    QString fault;
    QVERIFY2(m_environment.start(kScreenSize, fault), qPrintable(fault));
    m_runs = qEnvironmentVariableIntValue("BUTTERFLY_CLOSE_RUNS");
    if (m_runs <= 0)
        m_runs = 12;
    m_cyclesPerRun = 6;
}

// Without a manager the request goes to the window itself, as a manager's close box sends
// it; with one, every other request goes through the manager.
void TestCloseRequests::requestClose(uint32_t window, int cycle)
{
    if (!m_environment.managerName.isEmpty() && cycle % 2 == 1)
        m_environment.display->requestCloseThroughManager(window);
    else
        m_environment.display->requestClose(window);
}

void TestCloseRequests::neverLost()
{
    XDisplay& display = *m_environment.display;
    int cycle = 0;
    for (int run = 0; run < m_runs; ++run) {
        ProgramOnDisplay program(display, m_environment.server.display());
        QVERIFY(program.start("nb_NO.UTF-8"));
        XDisplay::Window main;
        QVERIFY2(program.waitForWindow(kMainTitle, main), qPrintable(program.output()));

        for (int i = 0; i < m_cyclesPerRun; ++i, ++cycle) {
            const int which = (run + i) % 2;
            const QString title = which == 0 ? "Toppunktet" : "Butterfly";
            const QString where = QStringLiteral("run %1, cycle %2 (%3, %4 ms)")
                                      .arg(run)
                                      .arg(i)
                                      .arg(title)
                                      .arg(kDelays[cycle % kDelays.size()]);
            QVERIFY(program.click(main.geometry.topLeft() +
                                  (which == 0 ? kButton1Centre : kButton2Centre)));
            // Each showing has a window of its own: Qt lets the last one go at closing.
            XDisplay::Window detail;
            QVERIFY2(program.waitForWindow(title, detail),
                     qPrintable(where + ": the window did not open"));
            // With no delay the request comes while the program is still showing the window.
            QTest::qWait(kDelays[cycle % kDelays.size()]);
            requestClose(detail.id, cycle);
            QVERIFY2(program.waitUntilHidden(detail.id),
                     qPrintable(where + ": the window ignored its close request"));
            // A user clicks again once the manager has taken the focus from the closed
            // window; a click during that hand-over may go to the manager instead.
            (void)QTest::qWaitFor([&] { return display.activeWindow() != detail.id; }, 5000);
            QVERIFY2(program.running(), qPrintable(where + ": the program ended"));
        }

        QTest::qWait(kDelays[run % kDelays.size()]);
        requestClose(main.id, run);
        QString fault;
        QVERIFY2(program.waitForStatusZero(fault),
                 qPrintable(QStringLiteral("run %1, main window: %2").arg(run).arg(fault)));
    }
    qInfo("%d runs, %d close requests to detail windows, all obeyed", m_runs, cycle);
}

QTEST_GUILESS_MAIN(TestCloseRequests)
#include "tst_close_requests.moc"
