/*
 * Passes a Qt locale's decimal point to the Qt-free rule.
 */
#include "decimal_separator.h"

#include "core_text.h"
#include "window_rules/decimal_separator.h"

char DecimalSeparatorOf(const QLocale& locale)
{
    return DecimalSeparatorOfSetting(CoreText(locale.decimalPoint()));
}
