#include "desktop_font_changes.h"
#include "message_font_filter.h"

#include <QCoreApplication>

void FollowDesktopFontChanges(QCoreApplication& application)
{
    // Owned by the application; Qt 6.4 reads the message font only as it starts.
    application.installNativeEventFilter(new MessageFontFilter(&application));
}
