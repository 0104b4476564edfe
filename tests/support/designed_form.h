#pragma once

#include "control_of.h"
#include "designed_rects.h"

#include <QRect>
#include <QSize>
#include <QWidget>

// A form as its .ui file lays it out, set up on a bare window of its own: the designed
// client size and controls' rectangles, read from the one place that holds them.
template <typename Form, typename Window = QWidget> struct DesignedForm {
    DesignedForm() { form.setupUi(&window); }
    QRect rectOf(const char* name) const { return ControlOf<QWidget>(window, name)->geometry(); }
    QSize clientSize() const { return window.size(); }

    Window window;
    Form form;
};
