#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

// Qt reads Windows' message font, which carries the user's text size, only as it starts. When
// the user changes it, Windows broadcasts WM_SETTINGCHANGE for the non-client metrics; this
// filter makes the new font the application's, and Qt tells every window of the change.
// Windows only.
class MessageFontFilter : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit MessageFontFilter(QObject* parent);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
};
