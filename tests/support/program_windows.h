#pragma once

#include "control_of.h"
#include "dimension_label_names.h"
#include "u_frmButterfly.h"
#include "u_frmMain.h"
#include "u_frmToppPunkt.h"

#include <QStringList>

#include <span>

// The fixture of every test that shows the program's windows: the main window with its two
// detail windows, wired as start-up wires them, not yet shown. The members go in the order the
// program ends them: the detail windows before the main window.
class ProgramWindows
{
public:
    ProgramWindows();

    // Shows the main window and waits until the window system made it the active window;
    // false when that did not happen in QtTest's time.
    [[nodiscard]] bool showActive();
    // The same, up to the window being drawn: for tests that look rather than type.
    [[nodiscard]] bool showExposed();

    // A control of the main window (see ControlOf).
    template <typename T> T* control(const char* name) const { return ControlOf<T>(main, name); }
    // The texts of the main window's labels `names`, in their order.
    QStringList labelTexts(std::span<const char* const> names) const;

    TfrmMain main;
    TfrmToppPunkt toppPunkt{&main};
    TfrmButterfly butterfly{&main};
};
