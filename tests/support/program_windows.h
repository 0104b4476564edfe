#pragma once

#include "dimension_label_names.h"
#include "u_frmButterfly.h"
#include "u_frmMain.h"
#include "u_frmToppPunkt.h"

#include <QWidget>

// The control `name` of `window`. A name the form does not have ends the test program at once:
// every step after it would only dereference nothing.
template <typename T> T* ControlOf(const QWidget& window, const char* name)
{
    auto* widget = window.findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// The main window with its two detail windows, wired as start-up wires them, not yet shown.
// The members go in the order the program ends them: the detail windows before the main window.
class ProgramWindows
{
public:
    ProgramWindows();

    // Shows the main window and waits until the window system made it the active window;
    // false when that did not happen in QtTest's time.
    [[nodiscard]] bool showActive();
    // The same, up to the window being drawn: for tests that look rather than type.
    [[nodiscard]] bool showExposed();

    template <typename T> T* control(const char* name) const { return ControlOf<T>(main, name); }

    TfrmMain main;
    TfrmToppPunkt toppPunkt{&main};
    TfrmButterfly butterfly{&main};
};
