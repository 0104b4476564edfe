#include "close_at_creation.h"
#include "e2e_environment.h"
#include "program_on_display.h"
#include "user_session.h"

#include <QtTest>

#include <algorithm>
#include <array>
#include <memory>

// A close request is never lost: not when it reaches a detail window that the program is still
// showing, nor when the main window's request follows a detail window's closing at once; only
// the main window refuses it, while a detail window is shown over it. Many
// short runs, each opening and closing the detail windows with varied delays before the main
// window is closed, on a display with or without a window manager. The requests come as a
// manager's close box, a task bar and a one-off tool send them, all through the X server.
// Without a manager every request sent at a window's creation reaches it before it is mapped,
// which the test makes sure of (CloseAtCreation holds the map back) and checks; under a manager
// that depends on how soon the manager maps the window, and how many did is logged.

namespace {
const QSize kScreenSize(1025, 769);
const QPoint kButton1Centre(241 + 37, 492 + 12);
const QPoint kButton2Centre(328 + 37, 492 + 12);

// Sends the request the moment the program has made the window, while it is still showing it.
constexpr int kAtCreation = -1;
// Milliseconds between a window becoming viewable and the close request that follows; 0 sends
// it at once. A length that shares no factor with the cycles of a run and the kinds of sender
// meets every delay with every window and sender.
constexpr std::array kDelays{kAtCreation, 0,  1,    40,          kAtCreation, 5,  150,
                             0,           15, 1000, kAtCreation, 2,           400};

// Who sends a request and how.
struct Sender {
    bool throughManager; // _NET_CLOSE_WINDOW to the manager, as a task bar sends it
    bool oneOff;         // from a client of its own that connects for this request alone
};
// A manager's close box: WM_DELETE_WINDOW over the connection the manager keeps.
constexpr Sender kCloseBox{false, false};
constexpr std::array kSendersWithoutManager{kCloseBox, Sender{false, true}};
constexpr std::array kSendersWithManager{kCloseBox, Sender{true, false}, Sender{false, true},
                                         Sender{true, true}};
} // namespace

class TestCloseRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void neverLost();

private:
    Sender senderFor(int turn) const;
    bool requestClose(uint32_t window, Sender sender);

    E2eEnvironment m_environment;
    int m_runs = 0;
    int m_cyclesPerRun = 0;
};

void TestCloseRequests::initTestCase()
{
    QString fault;
    QVERIFY2(m_environment.start(kScreenSize, fault, E2eEnvironment::managerOfTheRun()),
             qPrintable(fault));
    m_runs = qEnvironmentVariableIntValue("BUTTERFLY_CLOSE_RUNS");
    if (m_runs <= 0)
        m_runs = 16;
    m_cyclesPerRun = 6;
}

Sender TestCloseRequests::senderFor(int turn) const
{
    return m_environment.managerName.isEmpty()
               ? kSendersWithoutManager[turn % kSendersWithoutManager.size()]
               : kSendersWithManager[turn % kSendersWithManager.size()];
}

// False when the X server refused the request.
bool TestCloseRequests::requestClose(uint32_t window, Sender sender)
{
    std::unique_ptr<XDisplay> oneOff;
    XDisplay* client = m_environment.display.get();
    if (sender.oneOff) {
        oneOff = std::make_unique<XDisplay>(m_environment.displayName());
        client = oneOff.get();
    }
    return sender.throughManager ? client->requestCloseThroughManager(window)
                                 : client->requestClose(window);
}

void TestCloseRequests::neverLost()
{
    XDisplay& display = *m_environment.display;
    int cycle = 0;
    int beforeMapped = 0;
    int refused = 0;
    CloseAtCreation closer(m_environment.displayName());
    QVERIFY(closer.connected());
    for (int run = 0; run < m_runs; ++run) {
        ProgramOnDisplay program(m_environment);
        QVERIFY(program.start("nb_NO.UTF-8"));
        XDisplay::Window main;
        QVERIFY2(program.waitForWindow(kMainWindowTitle, main), qPrintable(program.output()));

        for (int i = 0; i < m_cyclesPerRun; ++i, ++cycle) {
            const int which = (run + i) % 2;
            const QString title = which == 0 ? "Toppunktet" : "Butterfly";
            const int delay = kDelays[cycle % kDelays.size()];
            const QString where =
                QStringLiteral("run %1, cycle %2 (%3, %4)")
                    .arg(run)
                    .arg(i)
                    .arg(title, delay == kAtCreation ? QStringLiteral("at creation")
                                                     : QStringLiteral("%1 ms").arg(delay));
            const QPoint button =
                main.geometry.topLeft() + (which == 0 ? kButton1Centre : kButton2Centre);
            // Each showing has a native window of its own: Qt lets the last one go at closing,
            // which is how a window closed before it was viewable is seen to have closed.
            uint32_t detail = 0;
            const bool mainWasActive = display.activeWindow() == main.id;
            if (delay == kAtCreation) {
                const CloseAtCreation::Closed closed = closer.clickAndClose(button, title, 10000);
                QVERIFY2(closed.window, qPrintable(where + ": the window was not made"));
                detail = closed.window;
                beforeMapped += closed.mapped ? 0 : 1;
                if (m_environment.managerName.isEmpty())
                    QVERIFY2(!closed.mapped,
                             qPrintable(where + ": the window was mapped before the request"));
                QVERIFY2(program.waitUntilGone(detail),
                         qPrintable(where + ": the window ignored its close request"));
            } else {
                QVERIFY(program.click(button));
                XDisplay::Window opened;
                QVERIFY2(program.waitForWindow(title, opened),
                         qPrintable(where + ": the window did not open"));
                detail = opened.id;
                QTest::qWait(delay);
                Sender detailSender = senderFor(cycle);
                // Meanwhile the main window cannot be closed: a request to it leaves the
                // program and the detail window as they were.
                if (delay >= 150) {
                    const Sender mainSender = senderFor(cycle + 1);
                    QVERIFY(requestClose(main.id, mainSender));
                    QTest::qWait(200);
                    XDisplay::Window still;
                    QVERIFY2(program.running() && program.waitForWindow(title, still) &&
                                 still.id == detail,
                             qPrintable(where + ": the main window's close request was obeyed"));
                    ++refused;
                    // A manager passes a request on in its own time: under load, after the
                    // detail window's own request had already closed it, so that the main
                    // window's came late and rightly ended the program. The detail window's
                    // request then goes through the manager too, which passes both on in the
                    // order they came: the main window's first, while the detail window shows.
                    if (mainSender.throughManager)
                        detailSender.throughManager = true;
                }
                QVERIFY2(requestClose(detail, detailSender),
                         qPrintable(where + ": the X server refused the request"));
                QVERIFY2(program.waitUntilHidden(detail),
                         qPrintable(where + ": the window ignored its close request"));
            }
            // A busy manager may still frame and show the window after the program has
            // withdrawn it: mutter mapped an empty frame over the main window just after the
            // window closed at its creation was gone, and that frame took the next click. The
            // manager handles what the server tells it in order, so once it has answered a
            // request sent now it has also done with the closed window and its frame.
            if (!m_environment.managerName.isEmpty())
                QVERIFY2(display.waitUntilManagerAnswers(20000),
                         qPrintable(where + ": the window manager answers no request"));
            // A user clicks again once the manager has given the focus back to the main
            // window; a click during that hand-over may go to the manager instead. The
            // hand-over can pass through no active window at all (mutter's), which is not
            // yet its end. A manager that left the main window without the focus before
            // (xfwm4 after a detail window) does not give it back: there the hand-over ends
            // when the closed window is no longer the active one.
            (void)QTest::qWaitFor(
                [&] {
                    const uint32_t active = display.activeWindow();
                    return mainWasActive ? active == main.id : active != detail;
                },
                5000);
            QVERIFY2(program.running(), qPrintable(where + ": the program ended"));
        }

        QTest::qWait(std::max(kDelays[run % kDelays.size()], 0));
        QVERIFY(requestClose(main.id, senderFor(run)));
        QString fault;
        QVERIFY2(program.waitForStatusZero(fault),
                 qPrintable(QStringLiteral("run %1, main window: %2").arg(run).arg(fault)));
    }
    qInfo("%d runs: %d close requests to detail windows (%d of them before the program had "
          "mapped the window) and %d to the main window, all obeyed; %d to the main window "
          "while a detail window was shown, all refused",
          m_runs, cycle, beforeMapped, m_runs, refused);
}

QTEST_GUILESS_MAIN(TestCloseRequests)
#include "tst_close_requests.moc"
