#pragma once

#include <QLatin1String>
#include <QWidget>

// The control `name` of `window`, the one way the window tests find a control. A name the
// window does not have ends the test program at once with a message that names it: every step
// after it would only dereference nothing.
template <typename T> T* ControlOf(const QWidget& window, const char* name)
{
    auto* widget = window.findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("%s has no %s named %s", qPrintable(window.objectName()),
               T::staticMetaObject.className(), name);
    return widget;
}
