#include "designed_rects.h"
#include "dimension_labels_on_screen.h"
#include "e2e_environment.h"
#include "program_on_display.h"
#include "user_session.h"

#include <QtTest>

// The program's windows under a real window manager, which frames them, decides where they
// land and sends the close requests: the main window centred and resizable, each detail
// window over it at its offset from the very first opening on, above it, modal, fixed in
// size, deaf to Escape and Enter, and closed by its close box; the main window's close box
// ends the program with status 0.

namespace {
const QSize kScreenSize(1025, 769);
const QString kMain = QStringLiteral("u_frmMain");
const QSize kMainSize = DesignedClientSize(kMain);
// Points inside controls of the main window, from its client area's corner.
const QPoint kButton1 = DesignedRect(kMain, "Button1").center();
const QPoint kButton2 = DesignedRect(kMain, "Button2").center();
const QPoint kExitButton = DesignedRect(kMain, "btnExit").center();
const QPoint kFrequencyField = InFrequencyText();
// The drawing with the dimension labels on it.
const QRect kPicture = DesignedRect(kMain, "Image1");
const QSize kToppunktetSize = DesignedClientSize("u_frmToppPunkt");
const QSize kButterflySize = DesignedClientSize("u_frmButterfly");

enum class CloseWay { WmDeleteWindow, ThroughManager };
} // namespace
Q_DECLARE_METATYPE(CloseWay)

class TestWindowsUnderManagers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void mainWindowCentredAndResizable();
    void detailWindowOverMainWindow_data();
    void detailWindowOverMainWindow();

private:
    void requestClose(uint32_t window, CloseWay way);
    QImage picture(const XDisplay::Window& main);
    static QImage pictureOn(const QImage& screen, const XDisplay::Window& main);
    void passOverCloseBox(const XDisplay::Window& window);
    void keepScreenshot(const QString& name);
    void keepImage(const QImage& image, const QString& kind, const QString& name);

    E2eEnvironment m_environment;
};

void TestWindowsUnderManagers::initTestCase()
{
    const QString manager = E2eEnvironment::managerOfTheRun();
    QVERIFY2(!manager.isEmpty(), "BUTTERFLY_WINDOW_MANAGER names no window manager");
    QString fault;
    QVERIFY2(m_environment.start(kScreenSize, fault, manager), qPrintable(fault));
    qInfo("under %s", qPrintable(m_environment.display->windowManagerName()));
}

void TestWindowsUnderManagers::requestClose(uint32_t window, CloseWay way)
{
    if (way == CloseWay::ThroughManager)
        m_environment.display->requestCloseThroughManager(window);
    else
        m_environment.display->requestClose(window);
}

QImage TestWindowsUnderManagers::picture(const XDisplay::Window& main)
{
    return pictureOn(m_environment.display->grab(), main);
}

// The drawing with the labels, as a screen image shows it in the main window.
QImage TestWindowsUnderManagers::pictureOn(const QImage& screen, const XDisplay::Window& main)
{
    return screen.copy(kPicture.translated(main.geometry.topLeft()));
}

// The pointer passes over the close box at the right end of the window's title bar and leaves
// it, as a user's pointer would: the manager draws the box lit and unlit, and a compositing
// manager then paints the screen anew.
void TestWindowsUnderManagers::passOverCloseBox(const XDisplay::Window& window)
{
    const int titleMiddle = window.frame.top() / 2;
    const QPoint closeBox(window.geometry.right() - titleMiddle,
                          window.geometry.top() - titleMiddle);
    XDisplay& display = *m_environment.display;
    display.xdotool({"mousemove", QString::number(closeBox.x()), QString::number(closeBox.y())});
    QTest::qWait(200);
    display.xdotool({"mousemove", "0", "0"});
}

void TestWindowsUnderManagers::keepScreenshot(const QString& name)
{
    keepImage(m_environment.display->grab(), "screen", name);
}

void TestWindowsUnderManagers::keepImage(const QImage& image, const QString& kind,
                                         const QString& name)
{
    QString file = m_environment.managerName + "_" + name;
    file.replace(QRegularExpression("[^A-Za-z0-9_]+"), "_");
    file = QDir::current().absoluteFilePath(kind + "_" + file + ".png");
    if (image.save(file))
        qWarning("%s saved as %s", qPrintable(kind), qPrintable(file));
}

// The client area is centred on the screen by integer division, framed or not; the manager
// lets it be resized.
void TestWindowsUnderManagers::mainWindowCentredAndResizable()
{
    ProgramOnDisplay program(m_environment);
    QVERIFY(program.start("nb_NO.UTF-8"));
    const QPoint centred((kScreenSize.width() - kMainSize.width()) / 2,
                         (kScreenSize.height() - kMainSize.height()) / 2);
    XDisplay::Window main;
    // Framed first: the manager may still move the window while it puts its frame round it.
    if (!program.waitForWindow(kMainWindowTitle, main, [&](const XDisplay::Window& seen) {
            return !seen.frame.isNull() && seen.geometry.topLeft() == centred;
        }))
        keepScreenshot("main window");
    QVERIFY2(main.id != 0, qPrintable("no main window: " + program.output()));
    QCOMPARE(main.geometry, QRect(centred, kMainSize));
    QVERIFY2(!main.frame.isNull(), "the manager set no _NET_FRAME_EXTENTS");

    const XDisplay::SizeLimits limits = m_environment.display->sizeLimits(main.id);
    QVERIFY2(limits.maximum.isEmpty() || limits.maximum != limits.minimum,
             "the main window is fixed in size");
    const QStringList actions = m_environment.display->allowedActions(main.id);
    QVERIFY2(actions.contains("RESIZE") && actions.contains("MAXIMIZE_HORZ"),
             qPrintable(actions.join(' ')));
    const QSize larger = kMainSize + QSize(60, 40);
    m_environment.display->requestResize(main.id, larger);
    QVERIFY2(program.waitForWindow(
                 kMainWindowTitle, main,
                 [&](const XDisplay::Window& seen) { return seen.geometry.size() == larger; }),
             qPrintable(QStringLiteral("the main window was not resized: %1x%2")
                            .arg(main.geometry.width())
                            .arg(main.geometry.height())));

    requestClose(main.id, CloseWay::ThroughManager);
    QString fault;
    QVERIFY2(program.waitForStatusZero(fault), qPrintable(fault));
}

void TestWindowsUnderManagers::detailWindowOverMainWindow_data()
{
    QTest::addColumn<QPoint>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("offset"); // of its client area from the main window's
    QTest::addColumn<CloseWay>("closeWay");

    QTest::newRow("Toppunktet, closed through the manager")
        << kButton1 << "Toppunktet" << kToppunktetSize << QPoint(88, 62)
        << CloseWay::ThroughManager;
    QTest::newRow("Toppunktet, closed by WM_DELETE_WINDOW")
        << kButton1 << "Toppunktet" << kToppunktetSize << QPoint(88, 62)
        << CloseWay::WmDeleteWindow;
    QTest::newRow("Butterfly, closed through the manager")
        << kButton2 << "Butterfly" << kButterflySize << QPoint(88, 131) << CloseWay::ThroughManager;
    QTest::newRow("Butterfly, closed by WM_DELETE_WINDOW")
        << kButton2 << "Butterfly" << kButterflySize << QPoint(88, 131) << CloseWay::WmDeleteWindow;
}

// Each row starts the program anew, so that the first opening is the first in a run.
void TestWindowsUnderManagers::detailWindowOverMainWindow()
{
    QFETCH(QPoint, button);
    QFETCH(QString, title);
    QFETCH(QSize, size);
    QFETCH(QPoint, offset);
    QFETCH(CloseWay, closeWay);
    XDisplay& display = *m_environment.display;

    ProgramOnDisplay program(m_environment);
    QVERIFY(program.start("en_US.UTF-8"));
    XDisplay::Window main;
    QVERIFY2(
        program.waitForWindow(kMainWindowTitle, main,
                              [](const XDisplay::Window& seen) { return !seen.frame.isNull(); }),
        qPrintable(program.output()));
    // Drawn once the labels show on their green spots and the screen shows the drawing
    // as the program has drawn it into its window. A compositing manager (mutter) puts a
    // window on the screen only when it paints the screen anew, which under load can come
    // seconds later: until then the screen may still show the last program's main window in
    // the same place, whose spot and labels would pass for this one's. Mutter 43 under load
    // now and then does not paint it at all: the window stays black on the screen while it
    // holds the whole drawing, until something else on the screen changes.
    QImage pictureBefore;
    const auto drawn = [&](const QImage& screen) {
        pictureBefore = display.grabWindow(main.id, main.geometry.size()).copy(kPicture);
        return labelFault(screen, main.geometry.topLeft()).isEmpty() &&
               pictureOn(screen, main) == pictureBefore;
    };
    bool shown = false;
    QImage screen;
    const QDeadlineTimer deadline(15000);
    while (!(shown = display.waitForSettledScreen(screen, drawn, 2000)) && !deadline.hasExpired()) {
        qInfo("the screen does not show the main window yet: the pointer passes over its frame");
        passOverCloseBox(main);
    }
    if (!shown)
        keepScreenshot(QString(QTest::currentDataTag()) + " main window not drawn");
    QVERIFY2(shown, "the main window was not drawn");

    for (const char* opening : {"first opening", "later opening"}) {
        QVERIFY(program.click(main.geometry.topLeft() + button));
        const QPoint wanted = main.geometry.topLeft() + offset;
        XDisplay::Window detail;
        if (!program.waitForWindow(title, detail, [&](const XDisplay::Window& seen) {
                return !seen.frame.isNull() && seen.geometry.topLeft() == wanted;
            }))
            keepScreenshot(QString(QTest::currentDataTag()) + " " + opening);
        const QPoint seenOffset = detail.geometry.topLeft() - main.geometry.topLeft();
        QVERIFY2(seenOffset == offset, qPrintable(QStringLiteral("%1: client offset (%2, %3)")
                                                      .arg(opening)
                                                      .arg(seenOffset.x())
                                                      .arg(seenOffset.y())));
        QCOMPARE(detail.geometry.size(), size);

        const QList<uint32_t> stacking = display.stackingOrder();
        QVERIFY2(stacking.indexOf(detail.id) > stacking.indexOf(main.id),
                 "the detail window is not above the main window");
        const XDisplay::SizeLimits limits = display.sizeLimits(detail.id);
        QCOMPARE(limits.minimum, size);
        QCOMPARE(limits.maximum, size);
        // No maximise box, and no resizing where the manager reads the size hints as fixed
        // (IceWM offers its resize command for any window).
        const QStringList actions = display.allowedActions(detail.id);
        QVERIFY2(actions.contains("CLOSE"), qPrintable(actions.join(' ')));
        QVERIFY2(!actions.contains("MAXIMIZE_HORZ") && !actions.contains("MAXIMIZE_VERT"),
                 qPrintable(actions.join(' ')));
        if (m_environment.managerName != "icewm")
            QVERIFY2(!actions.contains("RESIZE"), qPrintable(actions.join(' ')));

        // None of this may change anything: Escape and Enter in the detail window,
        // "Avslutt" and typing into the main window.
        QVERIFY(program.pressKeys({"Escape", "Return", "KP_Enter"}));
        QVERIFY(program.click(main.geometry.topLeft() + kExitButton));
        QVERIFY(program.click(main.geometry.topLeft() + kFrequencyField));
        QVERIFY(program.pressKeys({"End", "BackSpace", "9"}));
        QTest::qWait(500);
        QVERIFY2(program.running(), "the program ended while the detail window was open");
        XDisplay::Window still;
        QVERIFY2(program.waitForWindow(title, still), "the detail window closed by itself");
        QCOMPARE(still.geometry, detail.geometry);

        requestClose(detail.id, closeWay);
        QVERIFY2(program.waitUntilHidden(detail.id), "the close request was not obeyed");
        // The next click waits until the manager has taken the focus from the closed window.
        (void)QTest::qWaitFor([&] { return display.activeWindow() != detail.id; }, 5000);
        QVERIFY(program.running());
        // Uncovered, the main window draws itself again: its labels as before. Both
        // pictures are kept when not, since a difference may be as faint as one step of
        // brightness.
        if (!QTest::qWaitFor([&] { return picture(main) == pictureBefore; }, 10000)) {
            const QString name = QString(QTest::currentDataTag()) + " " + opening;
            keepImage(pictureBefore, "picture_before", name);
            keepImage(picture(main), "picture_after", name);
            QFAIL("the main window's labels changed while the detail window was open");
        }
    }

    requestClose(main.id, closeWay);
    QString fault;
    QVERIFY2(program.waitForStatusZero(fault), qPrintable(fault));
}

QTEST_GUILESS_MAIN(TestWindowsUnderManagers)
#include "tst_windows_under_managers.moc"
