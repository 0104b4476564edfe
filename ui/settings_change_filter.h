#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

// Turns every WM_SETTINGCHANGE that Windows broadcasts into a LocaleChange event for each
// top-level window, which then reads the decimal separator again. Windows only.
class SettingsChangeFilter : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit SettingsChangeFilter(QObject* parent);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
};
