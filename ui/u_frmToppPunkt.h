#pragma once

#include "detail_window.h"
#include "ui_u_frmToppPunkt.h"

// The "Toppunktet" window: how the wires are joined at the mast top. Its layout lives in
// u_frmToppPunkt.ui; the picture is 8 columns wider than its control, which cuts them off.
using TfrmToppPunkt = DesignedDetailWindow<Ui::TfrmToppPunkt, Picture::TopPoint>;
