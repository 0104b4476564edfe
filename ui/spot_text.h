#pragma once

#include "diagram_spots.h"

class QLabel;

// A label that stands on a bright-green spot of a fixed picture keeps black text under every
// palette: a dark theme's light text would all but vanish on the green. Black on the spot
// green has a contrast of about 15:1; the rest of the palette still follows the desktop.
void KeepTextDarkOnSpot(QLabel& label);
