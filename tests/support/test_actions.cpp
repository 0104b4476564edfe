/*
 * Drives a FloatSpinEdit the way a user does, with synthetic keys, clicks and the clipboard, and
 * reads back the text it shows. Typing and pasting both focus the field, select the whole text and
 * then send keys, so the field's own key handling decides what becomes of the input. Test rows
 * hold in whichever locale runs them, because the separator is put into their texts at run time.
 */
#include "test_actions.h"

#include "decimal_separator_mark.h"
#include "float_spin_edit.h"
#include "platform/platform.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QtTest>

#include <utility>

QString Localized(QString text)
{
    return WithDecimalSeparator(std::move(text), QString(QChar(SystemDecimalSeparator())));
}

QPoint ArrowCentre(FloatSpinEdit* field, bool up)
{
    QStyleOptionSpinBox option;
    option.initFrom(field);
    option.rect = field->rect();
    option.subControls = QStyle::SC_All;
    option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
    // Both steps count as enabled whatever the field's value, so the arrow's place does not depend
    // on whether the value is at a limit.
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.frame = true;
    return field->style()
        ->subControlRect(QStyle::CC_SpinBox, &option,
                         up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, field)
        .center();
}

void ClickArrow(FloatSpinEdit* field, bool up)
{
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, ArrowCentre(field, up));
}

namespace {
// One typed character as the key a user would press for it.
void typeCharacter(QWidget* widget, QChar c)
{
    switch (c.unicode()) {
    case u'\b':
        QTest::keyClick(widget, Qt::Key_Backspace);
        return;
    case u'\r':
    case u'\n':
        QTest::keyClick(widget, Qt::Key_Return);
        return;
    case u'\t':
        QTest::keyClick(widget, Qt::Key_Tab);
        return;
    case 0x1b:
        QTest::keyClick(widget, Qt::Key_Escape);
        return;
    case 0x7f:
        QTest::keyClick(widget, Qt::Key_Delete);
        return;
    default:
        break;
    }
    // Printable ASCII has a key of its own; 0x7f was dealt with above. 'ø' (0xf8) takes the other
    // branch and arrives as text with an unknown key.
    if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
        QTest::keyClick(widget, static_cast<char>(c.unicode()));
    else // characters of other keyboard layouts and input methods
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
} // namespace

void TypeInto(FloatSpinEdit* field, const QString& keys)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
    // With no key to replace the selection the old text would stay, so an empty `keys` clears the
    // field.
    if (keys.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    for (const QChar c : keys)
        typeCharacter(field, c);
}

void PasteInto(FloatSpinEdit* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

QString TextOf(const FloatSpinEdit* field)
{
    return field->findChild<QLineEdit*>()->text();
}

bool IsDimensionText(const QString& text)
{
    // Escaped, because a bare full stop matches any character and "13x5m" would pass. One digit
    // must follow the separator: "13.5m" matches, "13.55m" does not.
    static const QRegularExpression pattern(
        QStringLiteral("^[0-9]+%1[0-9]m$")
            .arg(QRegularExpression::escape(QString(QChar(SystemDecimalSeparator())))));
    return pattern.match(text).hasMatch();
}

EventLoopGuard::EventLoopGuard(int milliseconds, const std::function<void()>& action)
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, action);
    m_timer.start(milliseconds);
}
