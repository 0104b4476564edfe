#pragma once

#include <QLocale>
#include <QStringView>

// The one ASCII character that the program writes and reads as decimal separator for a
// regional setting's decimal separator text. Its first character is taken when it is printable
// ASCII and neither a digit, a sign nor a blank; the Arabic decimal separator U+066B becomes
// ',', which it resembles; anything else, and an empty setting, becomes '.'.
char DecimalSeparatorOfSetting(QStringView setting);

// The same for a locale's decimal point.
char DecimalSeparatorOf(const QLocale& locale);
