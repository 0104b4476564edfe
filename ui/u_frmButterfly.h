#pragma once

#include "detail_window.h"
#include "ui_u_frmButterfly.h"

// The "Butterfly" window: the element laid out flat. Its layout lives in u_frmButterfly.ui.
class TfrmButterfly : public DetailWindow, private Ui::TfrmButterfly
{
    Q_OBJECT

public:
    explicit TfrmButterfly(const QWidget* mainWindow);
};
