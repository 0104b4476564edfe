/*
 * Sends real key presses, clicks and pastes to the main window's controls and compares the texts,
 * positions and exit status that result. The expected values assume the start state of 3.7 MHz and
 * 3.0 m, so each row of the editing test changes one field and relies on the other still holding
 * its start value. The "_data" functions supply rows to the slot of the same name, and '#' in an
 * expected text stands for the locale's decimal separator, which Localized() fills in.
 */
#include "float_spin_edit.h"
#include "test_actions.h"
#include "window_suite.h"

#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include <memory>

// The main window driven through its real controls, as a user would.
class TestMainWindow : public WindowSuite
{
    Q_OBJECT

public:
    // Focus is only reported in an active window, and the tests on Tab order, typing and the start
    // focus all depend on it.
    TestMainWindow()
        : WindowSuite(Opening::BeforeEachTest, Showing::Active)
    {}

private slots:
    void startState();
    void placedCentredOnDesktop();
    // Qt Test pairs this with controlGeometry() by name and runs that slot once for each row added
    // here.
    void controlGeometry_data();
    void controlGeometry();
    void labelsSizeToText();
    void tabOrder();
    void hintOnlyOnCornerHeight();
    void editing_data();
    void editing();
    void stepAtLimitRaisesNothing();
    void keysThatDoNothing();
    void resizeMovesNothing();
    void endsWithStatusZero_data();
    void endsWithStatusZero();

private:
    // Callers compare this with QStringList(6, text), which checks both that there are six side
    // labels and that all six show the same length.
    QStringList sideLabels() const { return labelTexts(kSideLabels); }
    QString heightLabel() const { return control<QLabel>(kFeedPointLabel)->text(); }
};

void TestMainWindow::startState()
{
    QCOMPARE(mainWindow().windowTitle(), QString("Butterfly som inverted V antenne"));
    QCOMPARE(mainWindow().size(), QSize(656, 529));
    // The frequency starts with three decimals and the corner height with one. Typed text is not
    // reformatted this way: a typed 7 stays "7".
    QCOMPARE(TextOf(control<FloatSpinEdit>("fseFrekvens")), Localized("3#700"));
    QCOMPARE(TextOf(control<FloatSpinEdit>("fseHjorneHoyde")), Localized("3#0"));
    QCOMPARE(sideLabels(), QStringList(6, Localized("13#5m")));
    QCOMPARE(heightLabel(), Localized("12#5m"));
    QCOMPARE(control<QPushButton>("btnExit")->text(), QString("Avslutt"));
    QCOMPARE(control<QPushButton>("Button1")->text(), QString("Toppunktet"));
    QCOMPARE(control<QPushButton>("Button2")->text(), QString("Butterfly"));
    QCOMPARE(control<QLabel>("Label1")->text(), QString("Frekvens i MHz"));
    QCOMPARE(control<QLabel>("Label2")->text(), QString("Hjørnehøyde (m)"));
    // The exit button holds the focus from the start, which is also why tabOrder() begins its
    // round there.
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>("btnExit"));
}

void TestMainWindow::placedCentredOnDesktop()
{
    // The virtual geometry spans all screens of the desktop, so with several screens the expected
    // centre is that of their union. The halves are whole numbers: on 800x600 the corner is at 144
    // / 2 = 72 and 71 / 2 = 35.
    const QRect desktop = mainWindow().screen()->virtualGeometry();
    if (desktop.width() < 656 || desktop.height() < 529)
        QSKIP("the desktop is smaller than the window here; Qt rounds off-screen positions");
    // The client area, as every window geometry here; the frame is the window system's.
    QCOMPARE(mainWindow().geometry().topLeft(),
             QPoint(desktop.left() + (desktop.width() - 656) / 2,
                    desktop.top() + (desktop.height() - 529) / 2));
}

void TestMainWindow::controlGeometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    // The positions are relative to the window's client area. Image1 ends at y 472, above the row
    // of fields and buttons.
    QTest::newRow("btnExit") << "btnExit" << QRect(568, 494, 75, 25);
    QTest::newRow("Image1") << "Image1" << QRect(10, 0, 635, 472);
    QTest::newRow("fseFrekvens") << "fseFrekvens" << QRect(10, 494, 54, 23);
    QTest::newRow("fseHjorneHoyde") << "fseHjorneHoyde" << QRect(104, 494, 50, 23);
    QTest::newRow("Button1") << "Button1" << QRect(241, 492, 75, 25);
    QTest::newRow("Button2") << "Button2" << QRect(328, 492, 75, 25);
    // Labels: only the top-left corner is fixed.
    QTest::newRow("lh1") << "lh1" << QRect(80, 338, 0, 0);
    QTest::newRow("lv") << "lv" << QRect(348, 262, 0, 0);
    QTest::newRow("lh2") << "lh2" << QRect(440, 394, 0, 0);
    QTest::newRow("l1") << "l1" << QRect(151, 182, 0, 0);
    QTest::newRow("l2") << "l2" << QRect(283, 323, 0, 0);
    QTest::newRow("lh3") << "lh3" << QRect(466, 279, 0, 0);
    QTest::newRow("l3") << "l3" << QRect(507, 218, 0, 0);
    QTest::newRow("Label1") << "Label1" << QRect(10, 479, 0, 0);
    QTest::newRow("Label2") << "Label2" << QRect(104, 478, 0, 0);
}

void TestMainWindow::controlGeometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);

    const QWidget* widget = control<QWidget>(name.toLatin1().constData());
    // A rectangle with no width or height counts as empty, which is how the label rows ask for
    // their position alone to be compared.
    if (geometry.isEmpty())
        QCOMPARE(widget->pos(), geometry.topLeft());
    else
        QCOMPARE(widget->geometry(), geometry);
}

void TestMainWindow::labelsSizeToText()
{
    // The form's labels; the results' announcement keeps its label without size, unseen.
    for (QLabel* label : mainWindow().findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        QCOMPARE(label->size(), label->sizeHint());
        // The dimension labels lie within Image1's rectangle, so a filled background would hide
        // the part of the drawing behind each of them.
        QVERIFY(!label->autoFillBackground());
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    }
    // Measured while the label reads 12.5 m, as the yardstick for the narrower text at the end.
    const QSize before = control<QLabel>(kFeedPointLabel)->size();
    TypeInto(control<FloatSpinEdit>("fseHjorneHoyde"), "10");
    // The corner height counts metre for metre: raising it from 3 to 10 takes the feed point from
    // 12.5 to 19.5.
    QCOMPARE(heightLabel(), Localized("19#5m"));
    QCOMPARE(control<QLabel>(kFeedPointLabel)->size(),
             control<QLabel>(kFeedPointLabel)->sizeHint());
    // The longer or shorter text may only move the right and bottom edges; the corner stays where
    // the design has it.
    QCOMPARE(control<QLabel>(kFeedPointLabel)->pos(), QPoint(348, 262));
    TypeInto(control<FloatSpinEdit>("fseFrekvens"), "50");
    QVERIFY(control<QLabel>("l1")->width() < before.width()); // "1.0m" is narrower
}

void TestMainWindow::tabOrder()
{
    QStringList order;
    QWidget* widget = control<QPushButton>("btnExit");
    // Each name is noted before Tab is pressed, so five rounds note five controls and leave the
    // widget at the sixth stop, which must be the first again.
    for (int i = 0; i < 5; ++i) {
        order << widget->objectName();
        QTest::keyClick(widget, Qt::Key_Tab);
        // The name is read from whatever holds the focus, so the field itself must report it and
        // not its inner line edit.
        widget = QApplication::focusWidget();
    }
    QCOMPARE(order,
             (QStringList{"btnExit", "fseFrekvens", "fseHjorneHoyde", "Button1", "Button2"}));
    QCOMPARE(widget, control<QPushButton>("btnExit")); // and round again
    for (auto* label : mainWindow().findChildren<QLabel*>())
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    QCOMPARE(control<QWidget>("Image1")->focusPolicy(), Qt::NoFocus);
}

void TestMainWindow::hintOnlyOnCornerHeight()
{
    const QString hint = QStringLiteral("Hjørnene bør ligge minst 3m over bakkenivå.");
    // The search goes through all levels, so the inner line edits are included and must have no
    // hint of their own.
    for (QWidget* widget : mainWindow().findChildren<QWidget*>()) {
        const bool expected = widget->objectName() == "fseHjorneHoyde";
        QCOMPARE(widget->toolTip(), expected ? hint : QString());
    }
    // Resting the pointer on the field (its inner edit) shows the hint.
    QWidget* edit = control<FloatSpinEdit>("fseHjorneHoyde")->findChild<QLineEdit*>();
    const QPoint inside = edit->rect().center();
    QHelpEvent event(QEvent::ToolTip, inside, edit->mapToGlobal(inside));
    // Qt passes a tooltip event that a widget does not accept on to its parent. The inner edit has
    // no hint, so the event reaches the field, which shows its own.
    QApplication::sendEvent(edit, &event);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), hint);
}

void TestMainWindow::editing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("action"); // "type:…", "paste:…", "up", "down"
    QTest::addColumn<QString>("fieldText");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("height");

    // The side falls as the frequency rises, about 50 / 7 = 7.1. The feed point's height above the
    // corners follows the side: 8.0 - 3.0 = 5.0 here, against 12.5 - 3.0 = 9.5 at the start.
    QTest::newRow("frequency 7") << "fseFrekvens"
                                 << "type:7"
                                 << "7"
                                 << "7#1m"
                                 << "8#0m";
    // One step is 0.1, and stepping writes the text anew with three decimals.
    QTest::newRow("frequency up arrow") << "fseFrekvens"
                                        << "up"
                                        << "3#800"
                                        << "13#1m"
                                        << "12#3m";
    QTest::newRow("height down arrow") << "fseHjorneHoyde"
                                       << "down"
                                       << "2#9"
                                       << "13#5m"
                                       << "12#4m";
    QTest::newRow("height 3#25 read unrounded") << "fseHjorneHoyde"
                                                << "type:3#25"
                                                << "3#25"
                                                << "13#5m"
                                                << "12#8m";
    QTest::newRow("cleared frequency keeps the labels") << "fseFrekvens"
                                                        << "type:"
                                                        << ""
                                                        << "13#5m"
                                                        << "12#5m";
    // Only the value is limited, not the text: the field still shows 0 while the labels are those
    // of 1 MHz.
    QTest::newRow("frequency 0 reads as 1") << "fseFrekvens"
                                            << "type:0"
                                            << "0"
                                            << "50#0m"
                                            << "38#3m";
    QTest::newRow("frequency 75 reads as 60") << "fseFrekvens"
                                              << "type:75"
                                              << "75"
                                              << "0#8m"
                                              << "3#6m";
    // The expected text has the locale's separator, so where that is a comma the typed full stop
    // must turn into one.
    QTest::newRow("full stop typed as separator") << "fseHjorneHoyde"
                                                  << "type:4.5"
                                                  << "4#5"
                                                  << "13#5m"
                                                  << "14#0m";
    QTest::newRow("letters dropped") << "fseFrekvens"
                                     << "type:1x4#2"
                                     << "14#2"
                                     << "3#5m"
                                     << "5#5m";
    // Only a typed full stop is converted; a pasted one stays in the text. The row makes sense
    // only where the separator is a comma.
    if (Localized("#") == ",")
        QTest::newRow("pasted 3.7 keeps the value") << "fseFrekvens"
                                                    << "paste:3.7"
                                                    << "3.7"
                                                    << "13#5m"
                                                    << "12#5m";
    // The text is localized here because editing() hands pasted text on as it is. The spaces
    // around the number stay in the field and do not hinder its reading.
    QTest::newRow("pasted number") << "fseFrekvens"
                                   << "paste:" + Localized(" 14#2 ") << " 14#2 "
                                   << "3#5m"
                                   << "5#5m";
}

void TestMainWindow::editing()
{
    QFETCH(QString, field);
    QFETCH(QString, action);
    QFETCH(QString, fieldText);
    QFETCH(QString, side);
    QFETCH(QString, height);

    auto* edit = control<FloatSpinEdit>(field.toLatin1().constData());
    // The 5 and the 6 below are the lengths of the prefixes. A bare "type:" leaves an empty text,
    // which clears the field.
    if (action.startsWith("type:"))
        TypeInto(edit, Localized(action.mid(5)));
    else if (action.startsWith("paste:"))
        PasteInto(edit, action.mid(6));
    else
        ClickArrow(edit, action == "up");

    QCOMPARE(TextOf(edit), Localized(fieldText));
    QCOMPARE(sideLabels(), QStringList(6, Localized(side)));
    QCOMPARE(heightLabel(), Localized(height));
}

void TestMainWindow::stepAtLimitRaisesNothing()
{
    auto* frequency = control<FloatSpinEdit>("fseFrekvens");
    // One step below the limit: 59.9 + 0.1 lands exactly on 60, so the next click has nowhere to
    // go.
    TypeInto(frequency, Localized("59#9"));
    ClickArrow(frequency, true);
    QCOMPARE(TextOf(frequency), Localized("60#000"));
    QCOMPARE(sideLabels(), QStringList(6, Localized("0#8m")));

    // Created after the first step, so that it counts only the signals of the click at the limit.
    QSignalSpy changes(frequency, &FloatSpinEdit::changed);
    ClickArrow(frequency, true);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(TextOf(frequency), Localized("60#000"));
}

void TestMainWindow::keysThatDoNothing()
{
    // No default or cancel button: keys in a field press no button.
    QList<std::shared_ptr<QSignalSpy>> clicks;
    // A QSignalSpy is a QObject and cannot be copied, so the list holds shared pointers. The spies
    // must exist before the first key is sent.
    for (auto* button : mainWindow().findChildren<QPushButton*>())
        clicks << std::make_shared<QSignalSpy>(button, &QPushButton::clicked);

    auto* height = control<FloatSpinEdit>("fseHjorneHoyde");
    height->setFocus();
    for (const Qt::Key key :
         {Qt::Key_A, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space, Qt::Key_F1})
        QTest::keyClick(height, key);
    // Neither the letter nor the space may enter the text, and no key may reformat it.
    QCOMPARE(TextOf(height), Localized("3#0"));
    QCOMPARE(heightLabel(), Localized("12#5m"));
    QVERIFY(mainWindow().isVisible());

    // Escape on a button presses nothing either.
    QTest::keyClick(control<QPushButton>("Button1"), Qt::Key_Escape);
    QVERIFY(mainWindow().isVisible());
    // Checked last, so that it covers both the keys sent to the field and Escape on the button.
    for (const auto& spy : clicks)
        QCOMPARE(spy->count(), 0);
}

void TestMainWindow::resizeMovesNothing()
{
    QList<QRect> before;
    const auto children = mainWindow().findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // The same list of children is walked before and after, so the rectangles pair up by index.
    for (QWidget* child : children)
        before << child->geometry();
    mainWindow().resize(1000, 800);
    // Smaller than the design's 656x529: controls outside the window are cut off, neither moved
    // nor made reachable by scroll bars.
    mainWindow().resize(300, 200);
    QList<QRect> after;
    for (QWidget* child : children)
        after << child->geometry();
    QCOMPARE(after, before);
    QVERIFY(mainWindow().findChildren<QScrollBar*>().isEmpty());
}

void TestMainWindow::endsWithStatusZero_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click Avslutt") << "click";
    QTest::newRow("Enter on the focused Avslutt") << "enter";
    QTest::newRow("Space on the focused Avslutt") << "space";
    QTest::newRow("close box") << "close";
}

void TestMainWindow::endsWithStatusZero()
{
    QFETCH(QString, how);

    TypeInto(control<FloatSpinEdit>("fseFrekvens"), "0"); // whatever the inputs hold
    auto* exitButton = control<QPushButton>("btnExit");
    // Typing the frequency took the focus to the field, and the Enter and Space rows need it on
    // the button.
    exitButton->setFocus();
    // The action waits until exec() runs its loop, since quitting before then would have no
    // effect. The captured references stay valid because exec() does not return until the loop has
    // ended.
    QTimer::singleShot(0, &mainWindow(), [&] {
        if (how == "click")
            QTest::mouseClick(exitButton, Qt::LeftButton);
        else if (how == "enter")
            QTest::keyClick(exitButton, Qt::Key_Return);
        else if (how == "space")
            QTest::keyClick(exitButton, Qt::Key_Space);
        else
            mainWindow().close();
    });
    // A guard in case the window did not end the loop; it ends with this row, so that it
    // cannot end a later one.
    const EventLoopGuard guard(5000);
    QCOMPARE(QApplication::exec(), 0);
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
