#pragma once

#include <QString>

// Where SystemDecimalSeparator() takes the user's setting from on Windows: by default
// GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL), empty when it cannot be read.
// Tests put their own reader in: Wine goes on answering a running process with the setting it
// started with, so a live change can only be shown through this seam.
using DecimalSettingReader = QString (*)();
void SetDecimalSettingReader(DecimalSettingReader reader);
QString ReadUserDecimalSetting();
