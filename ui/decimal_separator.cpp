#include "decimal_separator.h"

char DecimalSeparatorOf(const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    if (point.isEmpty())
        return '.';
    const char16_t first = point.front().unicode();
    constexpr char16_t kArabicDecimalSeparator = u'\u066B';
    if (first == kArabicDecimalSeparator)
        return ',';
    const bool printableAscii = first > u' ' && first < 0x7f;
    const bool confusable = (first >= u'0' && first <= u'9') || first == u'+' || first == u'-';
    return printableAscii && !confusable ? static_cast<char>(first) : '.';
}

char SystemDecimalSeparator()
{
    return DecimalSeparatorOf(QLocale::system());
}
