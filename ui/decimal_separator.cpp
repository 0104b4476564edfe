/*
 * Reduces a locale's decimal point to a single ASCII character, judged by its first UTF-16 unit
 * alone, with '.' as the fallback.
 */
#include "decimal_separator.h"

char DecimalSeparatorOfSetting(QStringView setting)
{
    if (setting.isEmpty())
        return '.';
    const char16_t first = setting.front().unicode();
    constexpr char16_t kArabicDecimalSeparator = u'\u066B';
    // Must precede the ASCII test, which would turn U+066B into '.'.
    if (first == kArabicDecimalSeparator)
        return ',';
    const bool printableAscii = first > u' ' && first < 0x7f;
    // Digits and signs already have a meaning inside a number: with '-' as separator, "1-5" would
    // be ambiguous.
    const bool confusable = (first >= u'0' && first <= u'9') || first == u'+' || first == u'-';
    return printableAscii && !confusable ? static_cast<char>(first) : '.';
}

char DecimalSeparatorOf(const QLocale& locale)
{
    return DecimalSeparatorOfSetting(locale.decimalPoint());
}
