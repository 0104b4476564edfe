#pragma once

#include <QLocale>

// The one ASCII character that the program writes and reads as decimal separator for a locale.
// The first character of the locale's decimal point is taken when it is printable ASCII and
// neither a digit, a sign nor a blank; the Arabic decimal separator U+066B becomes ',', which
// it resembles; anything else, and an empty setting, becomes '.'.
char DecimalSeparatorOf(const QLocale& locale);

// The separator of the user's regional settings (LC_ALL, LC_NUMERIC, LANG).
char SystemDecimalSeparator();
