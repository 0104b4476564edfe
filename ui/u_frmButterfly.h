#pragma once

#include "detail_window.h"
#include "ui_u_frmButterfly.h"

// The "Butterfly" window: the element laid out flat. Its layout lives in u_frmButterfly.ui.
using TfrmButterfly = DesignedDetailWindow<Ui::TfrmButterfly, Picture::Butterfly>;
