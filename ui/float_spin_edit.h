#pragma once

#include "window_rules/number_field.h"

#include <QAbstractSpinBox>

class QMenu;

// A number field with up and down arrows whose text belongs to the user, on the rules of
// NumberField: the value read from the text, the text written for a value or a step, and the
// characters that typing keeps.
//
// - Only setValue() and steps (arrow, Up/Down key, held arrow) rewrite the text; a step that
//   leaves the text as it was does nothing at all.
// - Editing and navigation keys and copy, paste, cut and undo work; other characters pass the
//   typing filter, also when they come from a dead key, the compose key or an input method.
//   Enter and Escape do nothing. Pasted text is taken as it is.
// - changed() follows every change of the text, once the new value is in effect;
//   markChanged() every change of marksInvalid(), before changed() where a text brings it.
// - A text that is no number is marked by a red frame when NumberField::marksInvalid() says so;
//   the field tells that rule what happened: typed, pasted (Ctrl+V, Shift+Insert, the menu's
//   paste, the middle button), and the focus leaving.
//
// The field's rules and value are its own, or those of a window's state that it is given
// (useField()).
//
// QDoubleSpinBox rounds, validates and reformats, which is why this builds on QAbstractSpinBox.
class FloatSpinEdit : public QAbstractSpinBox
{
    Q_OBJECT
    Q_PROPERTY(int decimalPlaces READ decimalPlaces WRITE setDecimalPlaces)
    Q_PROPERTY(double increment READ increment WRITE setIncrement)
    Q_PROPERTY(double minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(double maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double value READ value WRITE setValue)
    // The limits and the step once more, under the names that Qt's accessibility interface
    // for spin boxes reads: screen readers learn them from there.
    Q_PROPERTY(double minimum READ minValue)
    Q_PROPERTY(double maximum READ maxValue)
    Q_PROPERTY(double stepSize READ increment)

public:
    explicit FloatSpinEdit(QWidget* parent = nullptr);

    int decimalPlaces() const { return m_field->settings().decimalPlaces; }
    void setDecimalPlaces(int places) { m_field->setDecimalPlaces(places); }
    double increment() const { return m_field->settings().increment; }
    void setIncrement(double increment) { m_field->setIncrement(increment); }
    double minValue() const { return m_field->settings().minValue; }
    void setMinValue(double minValue) { m_field->setMinValue(minValue); }
    double maxValue() const { return m_field->settings().maxValue; }
    void setMaxValue(double maxValue) { m_field->setMaxValue(maxValue); }

    double value() const { return m_field->value(); }
    bool marksInvalid() const { return m_field->marksInvalid(); }
    void setValue(double value);

    // From now on the edit works on `field`, which outlives it: the field takes the edit's
    // settings, separator and value, and follows its text as the edit's own field did.
    void useField(NumberField& field);

    // Reads the current text again with the new separator; the text itself stays.
    void setDecimalSeparator(char separator);
    // Reads the current text again, after its field's separator has changed.
    void readText();

    // The text that setValue() and steps write for `value`.
    QString textFor(double value) const;
    // The room the edit area has for text: what QLineEdit leaves inside its fixed inner
    // margins, less a pixel for the caret after the last character.
    QSize textRoom() const;

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

signals:
    void changed();
    void markChanged();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rewriteText(const QString& text);
    void onTextChanged();
    QString typedText(const QString& text) const;
    // The edit's context menu pastes through here, so that the paste is known as one.
    void takeOverMenuPaste(QMenu* menu);
    void pasteFromMenu();
    void showMark();

    NumberField m_ownField;
    NumberField* m_field = &m_ownField; // the one the edit works on
    // How the text changes that is changing now.
    TextChange m_change = TextChange::Typed;
    bool m_markShown = false;
};
