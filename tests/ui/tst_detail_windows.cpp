/*
 * Opens the modal detail windows from the main window's buttons and checks their frame, picture
 * and position, and what they leave behind. The click that opens one does not return until the
 * window is closed, so the checks run inside the window's own event loop, as a callback that
 * open() starts from a timer. What a callback sees comes out through captured variables, which the
 * test compares afterwards. The windows are made anew for each test function and data row, with
 * the main window active and moved to (10, 10).
 */
#include "float_spin_edit.h"
#include "picture_control.h"
#include "test_actions.h"
#include "window_suite.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>

// The two detail windows opened from the main window's buttons, as start-up wires them.
class TestDetailWindows : public WindowSuite
{
    Q_OBJECT

public:
    TestDetailWindows()
        : WindowSuite(Opening::BeforeEachTest, Showing::Active)
    {}

private slots:
    void init();

    void hiddenAfterStartUp();
    void opensModally_data();
    void opensModally();
    void centredOverMainWindow_data();
    void centredOverMainWindow();
    void recentredAfterUserMovedIt();
    void mainWindowTakesNoInputMeanwhile();
    void escapeAndEnterDoNothing();
    void openingManyTimesChangesNothing();
    void endingTheApplicationWhileOpen_data();
    void endingTheApplicationWhileOpen();

private:
    // Presses `button`, runs `whileOpen` on the window it opened, then closes that window
    // through its close box. Returns the window that was open.
    DetailWindow* open(const char* button, const std::function<void(DetailWindow*)>& whileOpen);
    QPushButton* button(const char* name) const { return control<QPushButton>(name); }
    QString feedPointLabel() const { return control<QLabel>(kFeedPointLabel)->text(); }
};

void TestDetailWindows::init()
{
    WindowSuite::init();
    // A failure in openWindows() is recorded but does not leave this function, so it has to be
    // asked for before going on.
    if (QTest::currentTestFailed())
        return;
    // Wholly on the screen even when a large device pixel ratio makes the screen small: Qt
    // rounds window positions off the screen's edge.
    mainWindow().move(10, 10);
    // The window system may carry out the move later, so the position is polled; the offsets
    // measured by the tests start from it.
    QTRY_COMPARE(mainWindow().pos(), QPoint(10, 10));
}

DetailWindow* TestDetailWindows::open(const char* name,
                                      const std::function<void(DetailWindow*)>& whileOpen)
{
    DetailWindow* opened = nullptr;
    QTimer poll;
    poll.setInterval(10);
    // The click below blocks, so this timer does the work from inside the modal loop: it waits
    // until a visible DetailWindow is the active modal widget, runs the callback, then closes the
    // window, which lets the click return. Locals are captured by reference, which holds because
    // the timer ends with this call.
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* window = qobject_cast<DetailWindow*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        // Stopped before the callback, because a callback that processes events would otherwise
        // let the timer start it a second time.
        poll.stop();
        opened = window;
        whileOpen(window);
        // The callback may have closed the window already.
        if (window->isVisible())
            window->windowHandle()->close(); // what the close box asks for
    });
    poll.start();
    // A guard against a window that would not close. It ends with this call: one left running
    // would hide a window that a later call opened, and on a slow platform it does.
    const EventLoopGuard guard(10000, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->hide();
    });
    QTest::mouseClick(button(name), Qt::LeftButton);
    // Still null when no detail window came up, so a comparison with the expected window fails.
    return opened;
}

void TestDetailWindows::hiddenAfterStartUp()
{
    QVERIFY(!windows().toppPunkt.isVisible());
    QVERIFY(!windows().butterfly.isVisible());
    // Each took its picture when it was created.
    QVERIFY(!ControlOf<PictureControl>(windows().toppPunkt, "Image1")->picture().isNull());
    QVERIFY(!ControlOf<PictureControl>(windows().butterfly, "Image1")->picture().isNull());
}

void TestDetailWindows::opensModally_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("clientSize");
    QTest::addColumn<QRect>("imageGeometry");
    // The picture may differ in size from the control that shows it: Toppunktet's is 488 wide in a
    // control of 480, and the control ends 3 above the bottom of its 405 high window.
    QTest::addColumn<QSize>("pictureSize");

    QTest::newRow("Toppunktet") << "Button1"
                                << "Toppunktet" << QSize(480, 405) << QRect(0, 0, 480, 402)
                                << QSize(488, 402);
    QTest::newRow("Butterfly") << "Button2"
                               << "Butterfly" << QSize(480, 267) << QRect(0, 0, 480, 267)
                               << QSize(480, 267);
}

void TestDetailWindows::opensModally()
{
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(QSize, clientSize);
    QFETCH(QRect, imageGeometry);
    QFETCH(QSize, pictureSize);

    auto* height = control<FloatSpinEdit>("fseHjorneHoyde");
    // Differs from the start value of 3, so a main window that went back to its start values while
    // the detail window was open would be noticed below.
    TypeInto(height, Localized("4#5"));
    const QString lv = feedPointLabel();

    // A failing QCOMPARE inside the lambda leaves just the lambda. This flag is set on its last
    // line and so tells that the callback ran to its end.
    bool checked = false;
    DetailWindow* window = open(button.toLatin1().constData(), [&](DetailWindow* w) {
        QCOMPARE(w->windowTitle(), title);
        QCOMPARE(w->size(), clientSize);
        QCOMPARE(w->minimumSize(), clientSize); // a fixed frame: no resizing
        QCOMPARE(w->maximumSize(), clientSize);
        const Qt::WindowFlags flags = w->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                           Qt::WindowContextHelpButtonHint)));
        QVERIFY(w->isModal());
        QCOMPARE(QApplication::activeModalWidget(), w);
        const auto* image = ControlOf<PictureControl>(*w, "Image1");
        QCOMPARE(image->geometry(), imageGeometry);
        // The picture's size is measured apart from the device pixel ratio: at a ratio of 2, a
        // width of 488 stands for 976 pixels.
        QCOMPARE(image->picture().deviceIndependentSize(), QSizeF(pictureSize));
        QCOMPARE(image->picture().devicePixelRatio(), w->devicePixelRatioF());
        QCOMPARE(image->picture().format(), QImage::Format_Grayscale8);
        QCOMPARE(w->focusWidget(), nullptr); // nothing in it takes the focus
        checked = true;
    });
    QVERIFY(checked);
    QVERIFY(!window->isVisible());
    // Closing through the close box counts as a rejection, like cancelling a dialog.
    QCOMPARE(window->result(), int(QDialog::Rejected));
    // The two members are of different classes, so both branches are cast to the base class they
    // share.
    QCOMPARE(window, button == "Button1" ? static_cast<DetailWindow*>(&windows().toppPunkt)
                                         : static_cast<DetailWindow*>(&windows().butterfly));

    // Back to the main window as it was, with the focus on the button that opened it.
    QTRY_COMPARE(QApplication::activeWindow(), &mainWindow());
    // `this->` is needed because the local string `button` hides the member function of that name.
    QCOMPARE(QApplication::focusWidget(), this->button(button.toLatin1().constData()));
    QCOMPARE(TextOf(height), Localized("4#5"));
    QCOMPARE(feedPointLabel(), lv);
}

void TestDetailWindows::centredOverMainWindow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QRect>("mainGeometry"); // empty: as placed at start
    QTest::addColumn<QPoint>("offset");

    QTest::newRow("Toppunktet at the default size") << "Button1" << QRect() << QPoint(88, 62);
    QTest::newRow("Butterfly at the default size") << "Button2" << QRect() << QPoint(88, 131);
    // The offset is half the difference in size, with halves dropped towards zero. Here (801 -
    // 480) / 2 = 160.5 gives 160 and (600 - 405) / 2 = 97.5 gives 97. In the next row the main
    // window is the smaller one, so (300 - 480) / 2 = -90 and (200 - 267) / 2 = -33.5 gives -33.
    QTest::newRow("Toppunktet after moving and enlarging")
        << "Button1" << QRect(40, 30, 801, 600) << QPoint(160, 97);
    QTest::newRow("Butterfly after shrinking below its size")
        << "Button2" << QRect(300, 200, 300, 200) << QPoint(-90, -33);
}

void TestDetailWindows::centredOverMainWindow()
{
    QFETCH(QString, button);
    QFETCH(QRect, mainGeometry);
    QFETCH(QPoint, offset);

    // A null rectangle keeps the size and place the main window got at the start.
    if (!mainGeometry.isNull()) {
        mainWindow().move(mainGeometry.topLeft());
        mainWindow().resize(mainGeometry.size());
        QTRY_COMPARE(mainWindow().pos(), mainGeometry.topLeft());
    }
    QPoint seen;
    open(button.toLatin1().constData(),
         [&](DetailWindow* w) { seen = w->pos() - mainWindow().pos(); });
    QCOMPARE(seen, offset);
}

void TestDetailWindows::recentredAfterUserMovedIt()
{
    QPoint firstOffset;
    open("Button1", [&](DetailWindow* w) {
        firstOffset = w->pos() - mainWindow().pos();
        // Moved while open, so that a second opening which merely reused the last position would
        // be off by (123, 45).
        w->move(w->pos() + QPoint(123, 45));
    });
    QPoint secondOffset;
    open("Button1", [&](DetailWindow* w) { secondOffset = w->pos() - mainWindow().pos(); });
    QCOMPARE(secondOffset, firstOffset);
    // Two equal offsets could both be wrong, so the result is also held against the known one for
    // the default size.
    QCOMPARE(secondOffset, QPoint(88, 62));
}

void TestDetailWindows::mainWindowTakesNoInputMeanwhile()
{
    auto* frequency = control<FloatSpinEdit>("fseFrekvens");
    frequency->setFocus();
    // QSignalSpy cannot be copied, so the list holds shared pointers to the spies.
    QList<std::shared_ptr<QSignalSpy>> clicks;
    // The spies stand in the order in which findChildren() returns the buttons, and the checks at
    // the end pick them by index. A button added or moved in the main window can shift those
    // indices.
    for (auto* b : mainWindow().findChildren<QPushButton*>())
        clicks << std::make_shared<QSignalSpy>(b, &QPushButton::clicked);

    bool ranInside = false;
    open("Button2", [&](DetailWindow*) {
        // Input through the window system, as a user's would arrive.
        for (const char* name : {"btnExit", "Button1", "Button2"}) {
            const QPushButton* b = button(name);
            // The event goes to the window and not to the button, so the button's centre is
            // converted to the main window's coordinates.
            QTest::mouseClick(mainWindow().windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              b->mapTo(&mainWindow(), b->rect().center()));
        }
        QTest::keyClick(mainWindow().windowHandle(), Qt::Key_9);
        QTest::keyClick(mainWindow().windowHandle(), Qt::Key_Up);
        ranInside = true;
    });
    // Most checks below would also pass if the window had not opened at all.
    QVERIFY(ranInside);
    QCOMPARE(clicks.at(0)->count(), 0); // btnExit
    QCOMPARE(clicks.at(2)->count(), 1); // Button2: only the click that opened the window
    QCOMPARE(TextOf(frequency), Localized("3#700"));
}

void TestDetailWindows::escapeAndEnterDoNothing()
{
    bool stayedOpen = false;
    open("Button1", [&](DetailWindow* w) {
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(w->windowHandle(), key);
        // Lets a close that is still waiting in the queue take effect before the window is looked
        // at. A plain QDialog would have been rejected by Escape.
        QCoreApplication::processEvents();
        stayedOpen = w->isVisible() && QApplication::activeModalWidget() == w;
    });
    QVERIFY(stayedOpen);
}

void TestDetailWindows::openingManyTimesChangesNothing()
{
    // The key of a QImage changes when its data is replaced or modified, so an equal key after 50
    // openings means that the picture was neither loaded again nor altered.
    const qint64 toppPicture =
        ControlOf<PictureControl>(windows().toppPunkt, "Image1")->picture().cacheKey();
    const qint64 butterflyPicture =
        ControlOf<PictureControl>(windows().butterfly, "Image1")->picture().cacheKey();
    for (int i = 0; i < 25; ++i) {
        QCOMPARE(open("Button1", [](DetailWindow*) {}), &windows().toppPunkt);
        QCOMPARE(open("Button2", [](DetailWindow*) {}), &windows().butterfly);
    }
    QCOMPARE(ControlOf<PictureControl>(windows().toppPunkt, "Image1")->picture().cacheKey(),
             toppPicture);
    QCOMPARE(ControlOf<PictureControl>(windows().butterfly, "Image1")->picture().cacheKey(),
             butterflyPicture);
    // The main window and the two detail windows. A window left over from an opening would raise
    // the number.
    QCOMPARE(QApplication::topLevelWidgets().size(), 3);
    QVERIFY(mainWindow().isVisible());
    QCOMPARE(feedPointLabel(), Localized("12#5m"));
}

void TestDetailWindows::endingTheApplicationWhileOpen_data()
{
    // quit() goes through Qt's request to end the application, whereas exit(0) tells the running
    // event loops to return.
    QTest::addColumn<bool>("quit");
    QTest::newRow("application told to quit") << true;
    QTest::newRow("event loops told to exit") << false;
}

void TestDetailWindows::endingTheApplicationWhileOpen()
{
    QFETCH(bool, quit);

    // Neither Rejected (0) nor Accepted (1), so it shows if ShowModal() did not return.
    int modalResult = -1;
    // The outer timer fires once exec() runs and then blocks in ShowModal(). The inner one is
    // started before that and fires 200 ms later inside the modal loop, so the request to end has
    // to get through two nested loops.
    QTimer::singleShot(0, this, [&] {
        QTimer::singleShot(200, qApp, [&] {
            QVERIFY(windows().toppPunkt.isVisible());
            if (quit)
                QCoreApplication::quit();
            else
                QCoreApplication::exit(0);
        });
        modalResult = windows().toppPunkt.ShowModal();
    });
    // Ends with this row, so that it cannot end a later one.
    const EventLoopGuard guard(10000);
    // The guard would exit with 99, so 0 means that the loops ended by the request made above.
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(modalResult, int(QDialog::Rejected));
}

QTEST_MAIN(TestDetailWindows)
#include "tst_detail_windows.moc"
