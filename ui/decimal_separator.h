#pragma once

#include <QLocale>

// The decimal separator that the program writes and reads for a Qt locale's decimal point
// (see DecimalSeparatorOfSetting).
char DecimalSeparatorOf(const QLocale& locale);
