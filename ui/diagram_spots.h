#pragma once

#include <QRgb>
#include <QSize>

// The main diagram writes each dimension in black on a bright-green spot of its own.

// The spots' green.
inline constexpr QRgb kDiagramSpotGreen = qRgb(30, 254, 30);

// The room a dimension text may take right of and below its label's corner, in the diagram's
// own pixels: the largest dimension the fields allow, 43 px wide on a 15 px line. The pictures
// leave it solid green, and the main window fits its font to it.
inline constexpr QSize kSpotTextRoom(43, 15);
