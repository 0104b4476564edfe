#include "test_actions.h"
#include "window_suite.h"

#include <QTimer>
#include <QtTest>

#include <windows.h>

// How Windows asks a window to close: the close box, Alt+F4 and the system menu's Close all
// come to the window as WM_SYSCOMMAND with SC_CLOSE, which DefWindowProc turns into WM_CLOSE.
// Sent here as Windows sends them, to the real window handles.
class TestWindowClose : public WindowSuite
{
    Q_OBJECT

public:
    TestWindowClose()
        : WindowSuite(Opening::BeforeEachTest, Showing::Active)
    {}

private slots:
    void mainWindowEndsWithStatusZero_data();
    void mainWindowEndsWithStatusZero();
    void detailWindowClosesAlone();
};

namespace {

HWND HandleOf(QWidget* window)
{
    return reinterpret_cast<HWND>(window->winId());
}

// Alt+F4 typed on the keyboard, to whichever window has the focus.
void TypeAltF4()
{
    INPUT keys[4] = {};
    const WORD codes[4] = {VK_MENU, VK_F4, VK_F4, VK_MENU};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = codes[i];
        keys[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
    }
    SendInput(4, keys, sizeof(INPUT));
}

} // namespace

void TestWindowClose::mainWindowEndsWithStatusZero_data()
{
    QTest::addColumn<bool>("typed");
    QTest::newRow("close box or system menu: SC_CLOSE") << false;
    QTest::newRow("Alt+F4 typed") << true;
}

void TestWindowClose::mainWindowEndsWithStatusZero()
{
    QFETCH(bool, typed);
    QTimer::singleShot(0, &mainWindow(), [&] {
        if (typed)
            TypeAltF4();
        else
            PostMessageW(HandleOf(&mainWindow()), WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    // Ends with this row, so that it cannot end a later one.
    const EventLoopGuard guard(10000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!mainWindow().isVisible());
}

void TestWindowClose::detailWindowClosesAlone()
{
    bool wasOpen = false;
    QTimer::singleShot(0, &mainWindow(), [&] {
        QTimer::singleShot(200, &mainWindow(), [&] {
            wasOpen = windows().toppPunkt.isVisible();
            PostMessageW(HandleOf(&windows().toppPunkt), WM_SYSCOMMAND, SC_CLOSE, 0);
        });
        const int result = windows().toppPunkt.ShowModal();
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(mainWindow().isVisible());
        QCoreApplication::exit(0);
    });
    // Ends with this call, so that it cannot end a later one.
    const EventLoopGuard guard(10000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(wasOpen);
    QVERIFY(!windows().toppPunkt.isVisible());
}

QTEST_MAIN(TestWindowClose)
#include "tst_window_close.moc"
