#pragma once

#include <QLocale>
#include <QStringView>

class QCoreApplication;

// The one ASCII character that the program writes and reads as decimal separator for a
// regional setting's decimal separator text. Its first character is taken when it is printable
// ASCII and neither a digit, a sign nor a blank; the Arabic decimal separator U+066B becomes
// ',', which it resembles; anything else, and an empty setting, becomes '.'.
char DecimalSeparatorOfSetting(QStringView setting);

// The same for a locale's decimal point.
char DecimalSeparatorOf(const QLocale& locale);

// The separator of the user's regional settings: on Linux the locale variables (LC_ALL,
// LC_NUMERIC, LANG), on Windows the user's default locale (LOCALE_SDECIMAL).
char SystemDecimalSeparator();

// Lets the windows hear of a change of the regional settings where the platform announces one,
// as a LocaleChange event, after which they read SystemDecimalSeparator() again.
void FollowDecimalSeparatorChanges(QCoreApplication& application);
