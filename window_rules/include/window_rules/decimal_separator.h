#pragma once

#include <string_view>

// The one ASCII character that the program writes and reads as decimal separator for a
// regional setting's decimal separator text (Windows' LOCALE_SDECIMAL, a Qt locale's decimal
// point, a browser language's decimal symbol). Its first character is taken when it is
// printable ASCII and neither a digit, a sign nor a blank; the Arabic decimal separator U+066B
// becomes ',', which it resembles; anything else, and an empty setting, becomes '.'.
char DecimalSeparatorOfSetting(std::u16string_view setting);
