/*
 * Picks one separator character from a setting's first code unit, falling back to '.'.
 */
#include "window_rules/decimal_separator.h"

char DecimalSeparatorOfSetting(std::u16string_view setting)
{
    if (setting.empty())
        return '.';
    const char16_t first = setting.front();
    constexpr char16_t kArabicDecimalSeparator = u'\u066B';
    if (first == kArabicDecimalSeparator)
        return ',';
    const bool printableAscii = first > u' ' && first < 0x7f;
    // ParseDecimalText tests for digits first, so a digit could never act as separator.
    const bool confusable = (first >= u'0' && first <= u'9') || first == u'+' || first == u'-';
    return printableAscii && !confusable ? static_cast<char>(first) : '.';
}
