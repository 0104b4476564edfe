#pragma once

#include <QSize>

// Before the application object exists: gives the offscreen platform's one screen `size` in
// device-independent pixels (at QT_SCALE_FACTOR, where set), room for a window laid out larger
// than designed. Other platforms keep their screen: Windows under Wine has the X server's.
void UseOffscreenScreenOfSize(const QSize& size);
