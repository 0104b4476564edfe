#include "test_actions.h"
#include "u_frmButterfly.h"
#include "u_frmMain.h"
#include "u_frmToppPunkt.h"

#include <QAccessible>
#include <QtTest>

// What a screen reader learns of the windows, through Qt's accessibility interfaces.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fieldsAreNamedByTheirLabels_data();
    void fieldsAreNamedByTheirLabels();
    void dimensionLabelsSayWhatTheyMeasure_data();
    void dimensionLabelsSayWhatTheyMeasure();
    void dimensionValueFollowsRecalculation();
    void picturesAreDescribed();

private:
    QAccessibleInterface* accessible(const QWidget* window, const char* name) const
    {
        QWidget* widget = window->findChild<QWidget*>(QLatin1String(name));
        return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    }

    std::unique_ptr<TfrmMain> m_main;
};

void TestAccessibility::initTestCase()
{
    m_main = std::make_unique<TfrmMain>();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

void TestAccessibility::fieldsAreNamedByTheirLabels_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("frequency") << "fseFrekvens"
                               << "Frekvens i MHz";
    QTest::newRow("corner height") << "fseHjorneHoyde"
                                   << "Hjørnehøyde (m)";
}

void TestAccessibility::fieldsAreNamedByTheirLabels()
{
    QFETCH(QString, field);
    QFETCH(QString, name);

    QAccessibleInterface* iface = accessible(m_main.get(), field.toLatin1().constData());
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::SpinBox);
    QCOMPARE(iface->text(QAccessible::Name), name);
}

void TestAccessibility::dimensionLabelsSayWhatTheyMeasure_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    for (const char* side : {"lh1", "lh2", "lh3", "l1", "l2", "l3"})
        QTest::newRow(side) << side << "Sidelengde"
                            << "13#5m";
    QTest::newRow("lv") << "lv"
                        << "Fødepunktets høyde over bakken"
                        << "12#5m";
}

void TestAccessibility::dimensionLabelsSayWhatTheyMeasure()
{
    QFETCH(QString, label);
    QFETCH(QString, name);
    QFETCH(QString, value);

    QAccessibleInterface* iface = accessible(m_main.get(), label.toLatin1().constData());
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::StaticText);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Value), Localized(value));
}

void TestAccessibility::dimensionValueFollowsRecalculation()
{
    auto* frequency = m_main->findChild<FloatSpinEdit*>("fseFrekvens");
    TypeInto(frequency, "7");
    QCOMPARE(accessible(m_main.get(), "l2")->text(QAccessible::Value), Localized("7#1m"));
    QCOMPARE(accessible(m_main.get(), "lv")->text(QAccessible::Value), Localized("8#0m"));
    TypeInto(frequency, Localized("3#7"));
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
