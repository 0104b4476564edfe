/*
 * Checks the roles, names, values, descriptions and rectangles that QAccessible reports for the
 * main window and the two detail windows, and how new results are announced. One set of windows
 * serves the whole suite, so the expected texts build on the start values, a frequency of 3.7 and
 * a corner height of 3. A test function that edits a field therefore puts the value back at its
 * end, and one added here has to do the same.
 */
#include "accessibility/results_announcement.h"
#include "test_actions.h"
#include "window_suite.h"

#include <QAccessible>
#include <QLabel>
#include <QtTest>

// What a screen reader learns of the windows, through Qt's accessibility interfaces. Qt sends
// no accessibility events on the offscreen platform: the end-to-end tests over AT-SPI and with
// Orca prove that all this reaches a screen reader, and that changes are announced.
class TestAccessibility : public WindowSuite
{
    Q_OBJECT

public:
    TestAccessibility()
        : WindowSuite(Opening::OnceForTheSuite, Showing::Exposed)
    {}

private slots:
    void initTestCase();
    void mainWindowIsAWindowNamedByItsTitle();
    void fieldsAreNamedByTheirLabels_data();
    void fieldsAreNamedByTheirLabels();
    void dimensionLabelsReadWhatTheyMeasureAndTheirDimension_data();
    void dimensionLabelsReadWhatTheyMeasureAndTheirDimension();
    void fieldsDescribeTheResults_data();
    void fieldsDescribeTheResults();
    void newResultsAreAnnouncedOnce();
    void dimensionLabelsLieWhereTheyAreDrawn();
    void picturesAreDescribed();

private:
    // Finds the control by name under `window` and asks Qt for its interface. Qt's accessibility
    // cache owns the interface, so callers must not delete it.
    QAccessibleInterface* accessible(const QWidget* window, const char* name) const
    {
        return QAccessible::queryAccessibleInterface(ControlOf<QWidget>(*window, name));
    }
    FloatSpinEdit* frequencyField() const { return control<FloatSpinEdit>("fseFrekvens"); }
};

void TestAccessibility::initTestCase()
{
    // This slot hides the one in the base class, so without this call no windows would be opened
    // and frequencyField() would end the program.
    WindowSuite::initTestCase();
    QVERIFY(frequencyField());
}

void TestAccessibility::mainWindowIsAWindowNamedByItsTitle()
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&mainWindow());
    QCOMPARE(iface->role(), QAccessible::Window);
    QCOMPARE(iface->text(QAccessible::Name), "Butterfly som inverted V antenne");
}

void TestAccessibility::fieldsAreNamedByTheirLabels_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Holds the current value, minimum, maximum and smallest step, in that order, so that one
    // comparison covers the four numbers.
    QTest::addColumn<QList<double>>("valueLimitsAndStep");
    QTest::newRow("frequency") << "fseFrekvens"
                               << "Frekvens i MHz" << Localized("3#700")
                               << QList<double>{3.7, 1, 60, 0.1};
    QTest::newRow("corner height")
        << "fseHjorneHoyde"
        << "Hjørnehøyde (m)" << Localized("3#0") << QList<double>{3, 0.1, 10, 0.1};
}

void TestAccessibility::fieldsAreNamedByTheirLabels()
{
    QFETCH(QString, field);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QList<double>, valueLimitsAndStep);

    QAccessibleInterface* iface = accessible(&mainWindow(), field.toLatin1().constData());
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::SpinBox);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QAccessibleTextInterface* textInterface = iface->textInterface();
    QVERIFY(textInterface);
    // The text interface gives what the field shows and the value interface gives the number
    // behind it: "3,700" in a locale with a comma, against 3.7.
    QCOMPARE(textInterface->text(0, textInterface->characterCount()), text);
    QAccessibleValueInterface* value = iface->valueInterface();
    QVERIFY(value);
    QCOMPARE(QList<double>({value->currentValue().toDouble(), value->minimumValue().toDouble(),
                            value->maximumValue().toDouble(), value->minimumStepSize().toDouble()}),
             valueLimitsAndStep);
}

void TestAccessibility::dimensionLabelsReadWhatTheyMeasureAndTheirDimension_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("measures");
    // Written without a unit, because the label and its accessible name add different ones: "13#5"
    // is shown as "13#5m" and read as "13#5 meter".
    QTest::addColumn<QString>("dimension");

    for (const char* side : kSideLabels)
        QTest::newRow(side) << side << "Sidelengde"
                            << "13#5";
    QTest::newRow(kFeedPointLabel) << kFeedPointLabel << "Fødepunktets høyde over bakken"
                                   << "12#5";
}

// Orca reads a label's name wherever it presents it and never its description; a text
// interface would have flat review read the bare "13,5m" in place of the name.
void TestAccessibility::dimensionLabelsReadWhatTheyMeasureAndTheirDimension()
{
    QFETCH(QString, label);
    QFETCH(QString, measures);
    QFETCH(QString, dimension);

    auto* widget = control<QLabel>(label.toLatin1().constData());
    QVERIFY(widget);
    QCOMPARE(widget->text(), Localized(dimension + "m"));
    QAccessibleInterface* iface = accessible(&mainWindow(), label.toLatin1().constData());
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::StaticText);
    // The name joins what is measured with the dimension, as in "Sidelengde 13,5 meter" under a
    // comma, while the description holds the first part alone.
    QCOMPARE(iface->text(QAccessible::Name), measures + ' ' + Localized(dimension) + " meter");
    QCOMPARE(iface->text(QAccessible::Description), measures);
    QVERIFY(!iface->textInterface());
}

void TestAccessibility::fieldsDescribeTheResults_data()
{
    // The corner height stays at 3 throughout the rows, so the differences between the results
    // come from the frequency.
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("results");

    QTest::newRow("at the start") << "3#7"
                                  << "Sidelengde 13#5 meter, fødepunktets høyde 12#5 meter.";
    QTest::newRow("7 MHz") << "7"
                           << "Sidelengde 7#1 meter, fødepunktets høyde 8#0 meter.";
    QTest::newRow("60 MHz, both below 10 m")
        << "60"
        << "Sidelengde 0#8 meter, fødepunktets høyde 3#6 meter.";
}

// Orca speaks a focused field's description after its caption and value.
void TestAccessibility::fieldsDescribeTheResults()
{
    QFETCH(QString, frequency);
    QFETCH(QString, results);

    TypeInto(frequencyField(), Localized(frequency));
    QCOMPARE(accessible(&mainWindow(), "fseFrekvens")->text(QAccessible::Description),
             Localized(results));
    // Both fields carry the same results, since a change in either can alter them. The corner
    // height adds its advice after them.
    QCOMPARE(accessible(&mainWindow(), "fseHjorneHoyde")->text(QAccessible::Description),
             Localized(results) + " Hjørnene bør ligge minst 3m over bakkenivå.");
    // Puts the value back for the test functions that follow. The text is now "3#7" and no longer
    // "3#700", but the value is the same.
    TypeInto(frequencyField(), Localized("3#7"));
}

// New results come as a notification that shows itself anew, once for each change and not
// for an edit that leaves them as they were; nothing of it is seen.
void TestAccessibility::newResultsAreAnnouncedOnce()
{
    auto* announcement = mainWindow().findChild<ResultsAnnouncement*>();
    QVERIFY(announcement);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(announcement);
    QCOMPARE(iface->role(), QAccessible::Notification);
    // Nothing of it lies on the screen, where flat review would read it.
    QVERIFY(announcement->size().isEmpty());
    QVERIFY(announcement->findChild<QLabel*>()->size().isEmpty());
    // An empty widget still has a position, and these two checks put it to the left of and above
    // the origin of the desktop.
    QVERIFY(announcement->mapToGlobal(QPoint(0, 0)).x() < 0);
    QVERIFY(announcement->mapToGlobal(QPoint(0, 0)).y() < 0);
    QCOMPARE(announcement->focusPolicy(), Qt::NoFocus);

    int shown = 0;
    // Counts the show events that reach the announcement. The filter returns false, so the widget
    // still handles the events itself.
    struct ShowCounter : QObject {
        int* count;
        bool eventFilter(QObject*, QEvent* event) override
        {
            *count += event->type() == QEvent::Show;
            return false;
        }
    } counter;
    counter.count = &shown;
    announcement->installEventFilter(&counter);
    // Asks for the child afresh at each call, so that the name read is that of the present text.
    // Without a child it gives an empty string, and the comparison fails instead of crashing.
    const auto saidNow = [&] {
        QAccessibleInterface* text = iface->child(0);
        return text ? text->text(QAccessible::Name) : QString();
    };

    // A single key makes a single change of value. Typing "14" would pass through 1 on the way and
    // could announce results for that as well.
    TypeInto(frequencyField(), "7");
    QCOMPARE(shown, 1);
    QCOMPARE(saidNow(), Localized("Sidelengde 7#1 meter, fødepunktets høyde 8#0 meter."));
    // The field reads "7", "7#" and "7#0" in turn, each of them as 7, so the results stay as they
    // were and the count stays at 1.
    TypeInto(frequencyField(), Localized("7#0"));
    QCOMPARE(shown, 1);
    // One step takes the corner height from 3.0 to 3.1. The side length stays at 7#1 and the feed
    // point rises from 8#0 to 8#1, which is enough for a second announcement.
    ClickArrow(control<FloatSpinEdit>("fseHjorneHoyde"), true);
    QCOMPARE(shown, 2);
    QCOMPARE(saidNow(), Localized("Sidelengde 7#1 meter, fødepunktets høyde 8#1 meter."));
    // Undoes both edits for the shared windows. The announcements this causes are not looked at.
    ClickArrow(control<FloatSpinEdit>("fseHjorneHoyde"), false);
    TypeInto(frequencyField(), Localized("3#7"));
    announcement->removeEventFilter(&counter);
}

// Screen magnifiers and mouse review find a label by where it is drawn.
void TestAccessibility::dimensionLabelsLieWhereTheyAreDrawn()
{
    for (const char* name : kDimensionLabels) {
        auto* label = control<QWidget>(name);
        // The expected rectangle comes from the widget itself, in screen coordinates, which is
        // also what rect() of an accessible interface reports.
        const QRect onScreen(label->mapToGlobal(QPoint(0, 0)), label->size());
        QCOMPARE(accessible(&mainWindow(), name)->rect(), onScreen);
    }
}

void TestAccessibility::picturesAreDescribed()
{
    const TfrmToppPunkt& toppPunkt = windows().toppPunkt;
    const TfrmButterfly& butterfly = windows().butterfly;
    // The casts give the list elements one common type, without which the loop could not deduce
    // the type of the list.
    for (const QWidget* window :
         {static_cast<const QWidget*>(&mainWindow()), static_cast<const QWidget*>(&toppPunkt),
          static_cast<const QWidget*>(&butterfly)}) {
        QAccessibleInterface* iface = accessible(window, "Image1");
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Graphic);
        QVERIFY(!iface->text(QAccessible::Name).isEmpty());
        // The length rules out a mere title such as "Toppunktet", with its 10 characters, without
        // fixing the wording.
        QVERIFY(iface->text(QAccessible::Description).size() > 40);
    }
    // A phrase from each description shows that the window got the text for its own picture.
    QVERIFY(accessible(&toppPunkt, "Image1")->text(QAccessible::Description).contains("b og c"));
    QVERIFY(accessible(&butterfly, "Image1")->text(QAccessible::Description).contains("λ/4"));
    // Nothing in a detail window takes the focus, so Orca presents the window as it opens:
    // its title and its description, which is its picture's.
    for (const QWidget* window :
         {static_cast<const QWidget*>(&toppPunkt), static_cast<const QWidget*>(&butterfly)}) {
        // Qt's query takes a pointer to a non-const object, hence the cast; the window is not
        // changed.
        QAccessibleInterface* iface =
            QAccessible::queryAccessibleInterface(const_cast<QWidget*>(window));
        QCOMPARE(iface->text(QAccessible::Name), window->windowTitle());
        QCOMPARE(iface->text(QAccessible::Description),
                 accessible(window, "Image1")->text(QAccessible::Description));
    }
}

// QtTest runs the slots in the order of their declaration, which matters here because they share
// windows. The class is declared in a .cpp file, so the moc output has to be included below it.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
