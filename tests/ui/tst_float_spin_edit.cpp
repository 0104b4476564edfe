/*
 * Works two number fields with keys, pasted text and arrow clicks, and compares shown text and
 * value separately, because the two may differ. A text outside the limits stays as typed while the
 * value is clamped, and a text that is no number leaves the last value in force. A step, by
 * contrast, writes the text anew from the value. Each test function and data row starts with a new
 * dialog and with both fields at their start values, 3.7 and 3.
 */
#include "float_spin_edit.h"
#include "test_actions.h"

#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The field rules on one field in a dialog, which is where Enter and Escape would do harm if
// the field let them through.
class TestFloatSpinEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startValueShownWithDecimalPlaces();
    void typing_data();
    void typing();
    void pasting_data();
    void pasting();
    void stepping_data();
    void stepping();
    void stepAtLimitChangesNothing();
    void changeEventSeesNewValue();
    void enterAndEscapeDoNothing();
    void focusLossKeepsTypedText();
    void cutAndUndoWork();
    void separatorChangeRereadsText();

private:
    FloatSpinEdit* makeField(bool frequency);

    std::unique_ptr<QDialog> m_dialog;
    // The dialog owns both fields, so these pointers are valid from init() until cleanup()
    // destroys the dialog.
    FloatSpinEdit* m_frequency = nullptr;
    FloatSpinEdit* m_height = nullptr;
};

FloatSpinEdit* TestFloatSpinEdit::makeField(bool frequency)
{
    // Needs m_dialog to exist, since the dialog becomes the parent and deletes the field.
    auto* field = new FloatSpinEdit(m_dialog.get());
    if (frequency) {
        // The two fields have the same step but not the same number of decimals, so one step shows
        // as "3#800" in this field and as "2#9" in the other.
        field->setDecimalPlaces(3);
        field->setIncrement(0.1);
        field->setMinValue(1);
        field->setMaxValue(60);
        field->setValue(3.7);
        field->setGeometry(10, 10, 54, 23);
    } else {
        field->setDecimalPlaces(1);
        field->setIncrement(0.1);
        field->setMinValue(0.1);
        field->setMaxValue(10);
        field->setValue(3);
        field->setGeometry(104, 10, 50, 23);
    }
    return field;
}

void TestFloatSpinEdit::init()
{
    m_dialog = std::make_unique<QDialog>();
    m_dialog->resize(200, 50);
    m_frequency = makeField(true);
    m_height = makeField(false);
    m_dialog->show();
    // Keys and clicks are sent to the fields next, so the dialog has to be on the screen first.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

void TestFloatSpinEdit::cleanup()
{
    m_dialog.reset();
}

void TestFloatSpinEdit::startValueShownWithDecimalPlaces()
{
    QCOMPARE(TextOf(m_frequency), Localized("3#700"));
    QCOMPARE(TextOf(m_height), Localized("3#0"));
    QCOMPARE(m_frequency->value(), 3.7);
    QCOMPARE(m_height->value(), 3.0);
}

void TestFloatSpinEdit::typing_data()
{
    QTest::addColumn<bool>("frequency");
    QTest::addColumn<QString>("keys"); // '#' types the locale's separator key
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("whole number") << true << "7"
                                  << "7" << 7.0;
    QTest::newRow("value not rounded to one decimal") << false << "3#25"
                                                      << "3#25" << 3.25;
    // This row and the next hold no '#', so the keys are the same in every locale, and it is the
    // field that turns either character into the locale's separator.
    QTest::newRow("full stop types the separator") << false << "3.25"
                                                   << "3#25" << 3.25;
    QTest::newRow("comma types the separator") << false << "3,25"
                                               << "3#25" << 3.25;
    QTest::newRow("letters and blanks dropped") << true << "1x4 a#Q2"
                                                << "14#2" << 14.2;
    // The limits apply to the value alone: the minimum is 1, so 0 reads as 1.0 while the text
    // still says "0".
    QTest::newRow("zero clamps to the minimum, text stays") << true << "0"
                                                            << "0" << 1.0;
    QTest::newRow("75 clamps to the maximum, text stays") << true << "75"
                                                          << "75" << 60.0;
    QTest::newRow("negative clamps to the minimum") << false << "-5"
                                                    << "-5" << 0.1;
    // Typing replaces the selected start text, and a sign alone is no number, so the value stays
    // at the start value of 3.7.
    QTest::newRow("lone sign keeps the previous value") << true << "-"
                                                        << "-" << 3.7;
    QTest::newRow("cleared field keeps the previous value") << true << ""
                                                            << "" << 3.7;
    // The value follows the keys: 1, then 1 again at the separator, then 1.2. From the second
    // separator on the text is no number, and 1.2 stays.
    QTest::newRow("a second separator keeps the value read before it") << false << "1#2#3"
                                                                       << "1#2#3" << 1.2;
}

void TestFloatSpinEdit::typing()
{
    QFETCH(bool, frequency);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(double, value);

    FloatSpinEdit* field = frequency ? m_frequency : m_height;
    TypeInto(field, Localized(keys));
    QCOMPARE(TextOf(field), Localized(text));
    QCOMPARE(field->value(), value);
}

void TestFloatSpinEdit::pasting_data()
{
    QTest::addColumn<QString>("pasted");
    // False where the text is no number for the field. The value column is then unused, and the
    // value from before the paste is expected.
    QTest::addColumn<bool>("takesValue");
    QTest::addColumn<double>("value");

    // Tells from the separator that Localized() puts in whether the test runs under a decimal
    // comma.
    const bool comma = Localized("#") == ",";
    QTest::newRow("number in the locale's notation") << Localized("12#5") << true << 12.5;
    QTest::newRow("blanks around are ignored") << Localized("  7#1\t") << true << 7.1;
    QTest::newRow("3.7 is a number only with a decimal point") << "3.7" << !comma << 3.7;
    QTest::newRow("letters are taken as text") << "abc" << false << 0.0;
    // The leading digit does not save the text: the field reads it as a whole or not at all.
    QTest::newRow("control characters") << QString("1\x01\x1b\x7f") << false << 0.0;
    QTest::newRow("Arabic-Indic digits") << QString("\u0667") << false << 0.0;
    // A number of 5000 digits is far beyond the largest double, about 1.8e308, yet it has to end
    // at the maximum of 60.
    QTest::newRow("very long number") << QString(5000, '9') << true << 60.0;
}

void TestFloatSpinEdit::pasting()
{
    QFETCH(QString, pasted);
    QFETCH(bool, takesValue);
    QFETCH(double, value);

    // A value other than the start value of 3.7, so that keeping the last value can be told from
    // going back to the first.
    TypeInto(m_frequency, Localized("2#5"));
    PasteInto(m_frequency, pasted);
    QCOMPARE(TextOf(m_frequency), pasted); // unfiltered
    QCOMPARE(m_frequency->value(), takesValue ? value : 2.5);
}

void TestFloatSpinEdit::stepping_data()
{
    QTest::addColumn<bool>("frequency");
    QTest::addColumn<QString>("typed"); // empty: start state
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("frequency up arrow") << true << "" << true << false << "3#800" << 3.8;
    QTest::newRow("height down arrow") << false << "" << false << false << "2#9" << 2.9;
    QTest::newRow("Up key") << true << "" << true << true << "3#800" << 3.8;
    QTest::newRow("Down key") << false << "" << false << true << "2#9" << 2.9;
    // 3.25 + 0.1 = 3.35, which one decimal place shows as "3#4". The value is rounded along with
    // the text, to 3.4.
    QTest::newRow("from a typed value, rounded after")
        << false << "3#25" << true << false << "3#4" << 3.4;
    // The step starts from the value and not from the text: "0" stands for 1, so the result is 1.1
    // and not 0.1.
    QTest::newRow("from a clamped value") << true << "0" << true << false << "1#100" << 1.1;
    // 0.15 - 0.1 = 0.05 lies below the minimum of 0.1, so the step ends there.
    QTest::newRow("below the minimum clamps") << false << "0#15" << false << true << "0#1" << 0.1;
    QTest::newRow("from the value before an unparsable text")
        << true << "abc" << true << true << "3#800" << 3.8;
}

void TestFloatSpinEdit::stepping()
{
    QFETCH(bool, frequency);
    QFETCH(QString, typed);
    QFETCH(bool, up);
    QFETCH(bool, byKey);
    QFETCH(QString, text);
    QFETCH(double, value);

    FloatSpinEdit* field = frequency ? m_frequency : m_height;
    if (!typed.isEmpty())
        PasteInto(field, Localized(typed)); // pasting also takes text that typing would drop
    // Made after the paste, so that it counts the signals of the step alone.
    QSignalSpy changes(field, &FloatSpinEdit::changed);
    if (byKey) {
        field->setFocus();
        QTest::keyClick(field, up ? Qt::Key_Up : Qt::Key_Down);
    } else {
        ClickArrow(field, up);
    }
    QCOMPARE(TextOf(field), Localized(text));
    QCOMPARE(field->value(), value);
    QCOMPARE(changes.count(), 1);
}

void TestFloatSpinEdit::stepAtLimitChangesNothing()
{
    // 59.95 + 0.1 = 60.05 exceeds the maximum, so the first click lands on 60.
    TypeInto(m_frequency, Localized("59#95"));
    ClickArrow(m_frequency, true);
    QCOMPARE(TextOf(m_frequency), Localized("60#000"));

    QSignalSpy changes(m_frequency, &FloatSpinEdit::changed);
    ClickArrow(m_frequency, true);
    QTest::keyClick(m_frequency, Qt::Key_Up);
    QCOMPARE(TextOf(m_frequency), Localized("60#000"));
    QCOMPARE(changes.count(), 0);

    // A text that reads as the limit but is written differently does change.
    TypeInto(m_frequency, "60");
    // Typing "60" has sent signals of its own, which must not be counted with the click.
    changes.clear();
    ClickArrow(m_frequency, true);
    QCOMPARE(TextOf(m_frequency), Localized("60#000"));
    QCOMPARE(changes.count(), 1);
}

void TestFloatSpinEdit::changeEventSeesNewValue()
{
    QList<double> seen;
    // Reads the value while the signal is being sent. If the signal came before the update, the
    // list would lag one entry behind: 3.0, 4.0, 4.0, 4.5.
    connect(m_height, &FloatSpinEdit::changed, this, [&] { seen << m_height->value(); });
    TypeInto(m_height, Localized("4#5"));
    TypeInto(m_height, "");
    // Select-all plus each key: "4", "4#", "4#5", then the cleared text keeps 4.5.
    QCOMPARE(seen, (QList<double>{4.0, 4.0, 4.5, 4.5}));
}

void TestFloatSpinEdit::enterAndEscapeDoNothing()
{
    TypeInto(m_height, Localized("2#5"));
    QSignalSpy changes(m_height, &FloatSpinEdit::changed);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(m_height, key);
    QVERIFY(m_dialog->isVisible()); // Escape did not reach the dialog
    // Rejected is 0, which is also the result of a dialog that has not been closed, so this check
    // rules out that Enter accepted it.
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    QCOMPARE(TextOf(m_height), Localized("2#5"));
    QCOMPARE(changes.count(), 0);
}

void TestFloatSpinEdit::focusLossKeepsTypedText()
{
    TypeInto(m_frequency, Localized("7#1"));
    // The height field gives the focus somewhere to go.
    QTest::keyClick(m_frequency, Qt::Key_Tab);
    QVERIFY(!m_frequency->hasFocus());
    // Losing the focus does not reformat the text to the three decimal places, which would give
    // "7#100".
    QCOMPARE(TextOf(m_frequency), Localized("7#1"));
    QCOMPARE(m_frequency->value(), 7.1);
}

void TestFloatSpinEdit::cutAndUndoWork()
{
    TypeInto(m_frequency, Localized("14#2"));
    // Typing leaves the cursor at the end, so Shift+Home selects the whole text for the cut.
    QTest::keyClick(m_frequency, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(m_frequency, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(TextOf(m_frequency), QString());
    // An empty text is no number, so the value outlives the cut.
    QCOMPARE(m_frequency->value(), 14.2);
    QTest::keyClick(m_frequency, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(TextOf(m_frequency), Localized("14#2"));
    // Other control keys type nothing.
    QTest::keyClick(m_frequency, Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(TextOf(m_frequency), Localized("14#2"));
}

// A change of separator reads the present text again. In a locale with a comma the pasted "5.5" is
// no number and 3.7 stays, until the full stop is set and the text reads as 5.5. In a locale with
// a full stop it is 5.5 from the start, and the change to a comma leaves that value in force.
void TestFloatSpinEdit::separatorChangeRereadsText()
{
    PasteInto(m_frequency, "5.5");
    m_frequency->setDecimalSeparator(',');
    const double underComma = m_frequency->value();
    m_frequency->setDecimalSeparator('.');
    QCOMPARE(m_frequency->value(), 5.5);
    QCOMPARE(TextOf(m_frequency), QString("5.5"));
    // Under a comma the text was no number and the value stayed what it was before.
    QCOMPARE(underComma, Localized("#") == "," ? 3.7 : 5.5);
}

QTEST_MAIN(TestFloatSpinEdit)
#include "tst_float_spin_edit.moc"
