#include "settings_change_filter.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <windows.h>

SettingsChangeFilter::SettingsChangeFilter(QObject* parent)
    : QObject(parent)
{}

bool SettingsChangeFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "windows_generic_MSG")
        return false;
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_SETTINGCHANGE)
        return false;
    // The broadcast reaches each of the program's native windows; a change is told once, to the
    // window that got it, when that window is one of ours at the top.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->internalWinId() && HWND(window->internalWinId()) == msg->hwnd) {
            QEvent change(QEvent::LocaleChange);
            QCoreApplication::sendEvent(window, &change);
        }
    }
    // Qt and the rest of the system still see the message.
    return false;
}
