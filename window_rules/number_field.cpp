#include "window_rules/number_field.h"

#include "geometry/fixed_format.h"
#include "window_rules/decimal_text.h"

#include <algorithm>

namespace {
constexpr int kMostDecimalPlaces = 20;
}

NumberField::NumberField(const NumberFieldSettings& settings)
    : m_settings(settings)
{
    setDecimalPlaces(settings.decimalPlaces);
}

void NumberField::setDecimalPlaces(int places)
{
    m_settings.decimalPlaces = std::clamp(places, 0, kMostDecimalPlaces);
}

void NumberField::readText(std::u16string_view text)
{
    m_invalidMark.textReadAgain(readNumber(text));
}

void NumberField::textChanged(std::u16string_view text, TextChange change)
{
    m_invalidMark.textChanged(readNumber(text), change);
}

bool NumberField::readNumber(std::u16string_view text)
{
    const auto number = ParseDecimalText(text, static_cast<char16_t>(m_decimalSeparator));
    if (number)
        m_readValue = *number;
    return number.has_value();
}

double NumberField::value() const
{
    return clamped(m_readValue);
}

double NumberField::clamped(double value) const
{
    if (!(m_settings.maxValue > m_settings.minValue))
        return value;
    return std::clamp(value, m_settings.minValue, m_settings.maxValue);
}

std::string NumberField::textFor(double value) const
{
    return FormatFixed(static_cast<long double>(clamped(value)), m_settings.decimalPlaces,
                       m_decimalSeparator);
}

std::optional<std::string> NumberField::steppedText(int steps,
                                                    std::u16string_view currentText) const
{
    std::string text = textFor(value() + steps * m_settings.increment);
    if (std::equal(text.begin(), text.end(), currentText.begin(), currentText.end(),
                   [](char a, char16_t b) { return static_cast<char16_t>(a) == b; }))
        return std::nullopt;
    return text;
}

std::u16string NumberField::typedText(std::u16string_view typed) const
{
    const auto separator = static_cast<char16_t>(m_decimalSeparator);
    std::u16string kept;
    for (const char16_t c : typed) {
        if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-')
            kept += c;
        else if (c == u'.' || c == u',' || c == separator)
            kept += separator;
    }
    return kept;
}
