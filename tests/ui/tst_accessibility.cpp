#include "test_actions.h"
#include "u_frmButterfly.h"
#include "u_frmMain.h"
#include "u_frmToppPunkt.h"

#include <QAccessible>
#include <QtTest>

// What a screen reader learns of the windows, through Qt's accessibility interfaces. Qt sends
// no accessibility events on the offscreen platform: the end-to-end test over AT-SPI proves
// that all this reaches a screen reader, and that changes are announced.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mainWindowIsAWindowNamedByItsTitle();
    void fieldsAreNamedByTheirLabels_data();
    void fieldsAreNamedByTheirLabels();
    void dimensionLabelsReadTheirTextAndWhatTheyMeasure_data();
    void dimensionLabelsReadTheirTextAndWhatTheyMeasure();
    void dimensionTextFollowsRecalculation();
    void dimensionCharactersLieWhereTheyAreDrawn();
    void picturesAreDescribed();

private:
    QAccessibleInterface* accessible(const QWidget* window, const char* name) const
    {
        QWidget* widget = window->findChild<QWidget*>(QLatin1String(name));
        return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    }

    std::unique_ptr<TfrmMain> m_main;
    FloatSpinEdit* m_frequency = nullptr;
};

void TestAccessibility::initTestCase()
{
    m_main = std::make_unique<TfrmMain>();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    m_frequency = m_main->findChild<FloatSpinEdit*>("fseFrekvens");
    QVERIFY(m_frequency);
}

void TestAccessibility::mainWindowIsAWindowNamedByItsTitle()
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(m_main.get());
    QCOMPARE(iface->role(), QAccessible::Window);
    QCOMPARE(iface->text(QAccessible::Name), "Butterfly som inverted V antenne");
}

void TestAccessibility::fieldsAreNamedByTheirLabels_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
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

    QAccessibleInterface* iface = accessible(m_main.get(), field.toLatin1().constData());
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::SpinBox);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QAccessibleTextInterface* textInterface = iface->textInterface();
    QVERIFY(textInterface);
    QCOMPARE(textInterface->text(0, textInterface->characterCount()), text);
    QAccessibleValueInterface* value = iface->valueInterface();
    QVERIFY(value);
    QCOMPARE(QList<double>({value->currentValue().toDouble(), value->minimumValue().toDouble(),
                            value->maximumValue().toDouble(), value->minimumStepSize().toDouble()}),
             valueLimitsAndStep);
}

void TestAccessibility::dimensionLabelsReadTheirTextAndWhatTheyMeasure_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("measures");
    QTest::addColumn<QString>("dimension");

    for (const char* side : {"lh1", "lh2", "lh3", "l1", "l2", "l3"})
        QTest::newRow(side) << side << "Sidelengde"
                            << "13#5m";
    QTest::newRow("lv") << "lv"
                        << "Fødepunktets høyde over bakken"
                        << "12#5m";
}

void TestAccessibility::dimensionLabelsReadTheirTextAndWhatTheyMeasure()
{
    QFETCH(QString, label);
    QFETCH(QString, measures);
    QFETCH(QString, dimension);

    QAccessibleInterface* iface = accessible(m_main.get(), label.toLatin1().constData());
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::StaticText);
    QCOMPARE(iface->text(QAccessible::Name), Localized(dimension));
    QCOMPARE(iface->text(QAccessible::Description), measures);
    QAccessibleTextInterface* text = iface->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), dimension.size());
    QCOMPARE(text->text(0, text->characterCount()), Localized(dimension));
    QCOMPARE(text->text(2, 99), Localized(dimension).mid(2));
    QCOMPARE(text->selectionCount(), 0);
}

void TestAccessibility::dimensionTextFollowsRecalculation()
{
    TypeInto(m_frequency, "7");
    for (const auto& [label, dimension] : {std::pair{"l2", "7#1m"}, std::pair{"lv", "8#0m"}}) {
        QAccessibleInterface* iface = accessible(m_main.get(), label);
        QCOMPARE(iface->text(QAccessible::Name), Localized(dimension));
        QAccessibleTextInterface* text = iface->textInterface();
        QCOMPARE(text->text(0, text->characterCount()), Localized(dimension));
    }
    TypeInto(m_frequency, Localized("3#7"));
}

// Screen magnifiers and mouse review find a character by where it is drawn.
void TestAccessibility::dimensionCharactersLieWhereTheyAreDrawn()
{
    auto* label = m_main->findChild<QWidget*>("l2");
    QAccessibleTextInterface* text = accessible(m_main.get(), "l2")->textInterface();
    const QRect onScreen(label->mapToGlobal(QPoint(0, 0)), label->size());
    int previousRight = onScreen.left() - 1;
    for (int offset = 0; offset < text->characterCount(); ++offset) {
        const QRect character = text->characterRect(offset);
        QVERIFY2(onScreen.contains(character), qPrintable(QString::number(offset)));
        QVERIFY(character.left() > previousRight);
        previousRight = character.right();
        QCOMPARE(text->offsetAtPoint(character.center()), offset);
    }
    // The label is sized from the text's bounding box, rounded up; the advances it is made of
    // may end a pixel short of it at some font sizes.
    QVERIFY2(onScreen.right() - previousRight <= 1,
             qPrintable(QStringLiteral("last character ends at %1, the label at %2")
                            .arg(previousRight)
                            .arg(onScreen.right())));
    QVERIFY(text->characterRect(text->characterCount()).isNull());
    QCOMPARE(text->offsetAtPoint(onScreen.bottomRight() + QPoint(1, 1)), -1);
}

void TestAccessibility::picturesAreDescribed()
{
    TfrmToppPunkt toppPunkt(m_main.get());
    TfrmButterfly butterfly(m_main.get());
    for (const QWidget* window :
         {static_cast<QWidget*>(m_main.get()), static_cast<QWidget*>(&toppPunkt),
          static_cast<QWidget*>(&butterfly)}) {
        QAccessibleInterface* iface = accessible(window, "Image1");
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Graphic);
        QVERIFY(!iface->text(QAccessible::Name).isEmpty());
        QVERIFY(iface->text(QAccessible::Description).size() > 40);
    }
    QVERIFY(accessible(&toppPunkt, "Image1")->text(QAccessible::Description).contains("b og c"));
    QVERIFY(accessible(&butterfly, "Image1")->text(QAccessible::Description).contains("λ/4"));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
