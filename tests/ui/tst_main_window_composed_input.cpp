#include "float_spin_edit.h"
#include "test_actions.h"
#include "window_suite.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest>

// Characters made with dead keys or the compose key (´ then e gives é on a Norwegian or German
// keyboard) and characters from input methods reach a field as text that the platform's input
// context commits, not as key presses. The typing rule of the fields holds for them as well:
// digits, signs and the separator are taken, every other character is dropped.
class TestMainWindowComposedInput : public WindowSuite
{
    Q_OBJECT

public:
    TestMainWindowComposedInput()
        : WindowSuite(Opening::BeforeEachTest, Showing::Active)
    {}

private slots:
    void committedText_data();
    void committedText();

private:
    QStringList labels() const { return labelTexts(kDimensionLabels); }
};

void TestMainWindowComposedInput::committedText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("fieldText"); // '#' stands for the locale's separator
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("height");

    // The caret stands at the end of the start text.
    QTest::newRow("dead acute and e") << "fseFrekvens" << QStringLiteral("é") << "3#700"
                                      << "13#5m"
                                      << "12#5m";
    QTest::newRow("dead diaeresis and u") << "fseHjorneHoyde" << QStringLiteral("ü") << "3#0"
                                          << "13#5m"
                                          << "12#5m";
    QTest::newRow("dead tilde twice") << "fseHjorneHoyde" << QStringLiteral("~") << "3#0"
                                      << "13#5m"
                                      << "12#5m";
    QTest::newRow("compose 1 2") << "fseFrekvens" << QStringLiteral("½") << "3#700"
                                 << "13#5m"
                                 << "12#5m";
    QTest::newRow("Arabic-Indic three") << "fseHjorneHoyde" << QStringLiteral("٣") << "3#0"
                                        << "13#5m"
                                        << "12#5m";
    QTest::newRow("digit from an input method") << "fseHjorneHoyde" << QStringLiteral("5") << "3#05"
                                                << "13#5m"
                                                << "12#6m";
}

void TestMainWindowComposedInput::committedText()
{
    QFETCH(QString, field);
    QFETCH(QString, committed);
    QFETCH(QString, fieldText);
    QFETCH(QString, side);
    QFETCH(QString, height);

    auto* edit = control<FloatSpinEdit>(field.toLatin1().constData());
    QLineEdit* line = edit->findChild<QLineEdit*>();
    QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, line->rect().center());
    QTest::keyClick(edit, Qt::Key_End);

    // What the platform's input context sends to the focused field.
    QInputMethodEvent event;
    event.setCommitString(committed);
    QCoreApplication::sendEvent(QGuiApplication::focusObject(), &event);

    QCOMPARE(TextOf(edit), Localized(fieldText));
    QCOMPARE(labels(), QStringList(6, Localized(side)) << Localized(height));
}

QTEST_MAIN(TestMainWindowComposedInput)
#include "tst_main_window_composed_input.moc"
