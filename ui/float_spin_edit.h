#pragma once

#include <QAbstractSpinBox>

// A number field with up and down arrows whose text belongs to the user.
//
// - value() is the number the text holds now, clamped to [minValue, maxValue] but not rounded;
//   a text that is no number (see ParseDecimalText) keeps the value read before it.
// - Typed text is never reformatted. Only setValue() and steps rewrite the text, with exactly
//   decimalPlaces decimals.
// - A step (arrow, Up/Down key, held arrow) adds ±increment to value(), clamps, and rewrites
//   the text; a step that leaves the text as it was does nothing at all.
// - Typing accepts digits, signs and the decimal separator ('.' and ',' both type it); editing
//   and navigation keys and copy, paste, cut and undo work; every other character, Enter and
//   Escape included, is dropped, also when it comes from a dead key, the compose key or an
//   input method. Pasted text is taken as it is.
// - changed() follows every change of the text, once the new value is in effect.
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

    int decimalPlaces() const { return m_decimalPlaces; }
    void setDecimalPlaces(int places);
    double increment() const { return m_increment; }
    void setIncrement(double increment) { m_increment = increment; }
    double minValue() const { return m_minValue; }
    void setMinValue(double minValue) { m_minValue = minValue; }
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double maxValue) { m_maxValue = maxValue; }

    double value() const;
    void setValue(double value);

    // Reads the current text again with the new separator; the text itself stays.
    void setDecimalSeparator(char separator);

    // The edit area's caret, and a selection of the characters [start, end): what a web page's
    // own field shows and edits in its place (keys typed into it come as key presses).
    int cursorPosition() const;
    void setSelection(int start, int end);
    // Puts `text` in place of the selection as a paste does: as it is.
    void insertPasted(const QString& text);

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

protected:
    bool event(QEvent* event) override;
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rewriteText(const QString& text);
    void readText();
    void onTextChanged();
    double clamped(double value) const;
    QString typedText(const QString& text) const;

    int m_decimalPlaces = 2;
    double m_increment = 1.0;
    double m_minValue = 0.0;
    double m_maxValue = 100.0;
    double m_readValue = 0.0; // last number the text held, unclamped
    char m_decimalSeparator;
};
