#include "decimal_separator.h"
#include "decimal_setting_reader.h"
#include "settings_change_filter.h"

#include <QCoreApplication>

#include <windows.h>

namespace {
DecimalSettingReader g_reader = ReadUserDecimalSetting;
}

QString ReadUserDecimalSetting()
{
    // LOCALE_SDECIMAL allows up to three characters and the terminating zero.
    wchar_t setting[16] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, setting,
                                       int(std::size(setting)));
    if (length <= 1)
        return {};
    return QString::fromWCharArray(setting, length - 1);
}

void SetDecimalSettingReader(DecimalSettingReader reader)
{
    g_reader = reader ? reader : ReadUserDecimalSetting;
}

char SystemDecimalSeparator()
{
    return DecimalSeparatorOfSetting(g_reader());
}

void FollowDecimalSeparatorChanges(QCoreApplication& application)
{
    // Owned by the application; Qt 6 itself turns WM_SETTINGCHANGE into no LocaleChange.
    application.installNativeEventFilter(new SettingsChangeFilter(&application));
}
