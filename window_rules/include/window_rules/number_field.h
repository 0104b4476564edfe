#pragma once

#include "window_rules/invalid_entry_mark.h"

#include <optional>
#include <string>
#include <string_view>

// A number field's settings, as its window's form gives them.
struct NumberFieldSettings {
    int decimalPlaces = 2; // kept within 0..20
    double increment = 1.0;
    double minValue = 0.0;
    double maxValue = 100.0;
};

// The rules of a number field whose text belongs to the user, for every front end:
// - value() is the number the text held when last read, clamped to [minValue, maxValue] (when
//   maxValue > minValue) but not rounded; a text that is no number (ParseDecimalText) keeps the
//   value read before it.
// - textFor() is the text the program writes for a value (its start value, a step): clamped,
//   fixed-point with exactly decimalPlaces decimals and the separator, no grouping. Typed text
//   is never reformatted.
// - steppedText() is the text a step of ±increment from value() writes; none when it would
//   leave the text as it is (at a limit), and then nothing changes.
// - typedText() keeps of typed characters the digits, the signs and the separator; '.' and ','
//   both type the separator; everything else is dropped. Pasted text is taken as it is.
// - marksInvalid() says whether the field shows its text as no number (InvalidEntryMark).
class NumberField
{
public:
    NumberField() = default;
    explicit NumberField(const NumberFieldSettings& settings);

    const NumberFieldSettings& settings() const { return m_settings; }
    void setDecimalPlaces(int places);
    void setIncrement(double increment) { m_settings.increment = increment; }
    void setMinValue(double minValue) { m_settings.minValue = minValue; }
    void setMaxValue(double maxValue) { m_settings.maxValue = maxValue; }

    char decimalSeparator() const { return m_decimalSeparator; }
    // Takes effect for what is read and written next; the caller reads the text again.
    void setDecimalSeparator(char separator) { m_decimalSeparator = separator; }

    // Reads the field's text: its number, where it holds one, becomes the value. For a text the
    // program wrote, or the same text again; how the last new text came still counts.
    void readText(std::u16string_view text);
    // Reads a new text from the user that came as `change`.
    void textChanged(std::u16string_view text, TextChange change);
    void focusLeft() { m_invalidMark.focusLeft(); }
    bool marksInvalid() const { return m_invalidMark.shown(); }
    double value() const;
    double clamped(double value) const;

    std::string textFor(double value) const;
    std::optional<std::string> steppedText(int steps, std::u16string_view currentText) const;
    std::u16string typedText(std::u16string_view typed) const;

private:
    // The text's number, where it holds one, becomes the value; whether it held one.
    bool readNumber(std::u16string_view text);

    NumberFieldSettings m_settings;
    char m_decimalSeparator = '.';
    double m_readValue = 0.0; // the last number the text held, unclamped
    InvalidEntryMark m_invalidMark;
};
