#pragma once

#include <QSize>

// The scale at which the windows are laid out, for a text `textScale` times as large as the
// design's (see TextScale) and a main window of `client` size with `frame` around it on a
// screen with `available` room.
// - On the desktop the text is the user's choice: the windows grow with it, as far as the
//   screen holds them, and never shrink below their design.
// - In a web page the text is Qt's own default, no choice of the user's: the windows keep their
//   design, and shrink as a whole where the screen (a phone's) cannot show it.
qreal WindowLayoutScale(qreal textScale, const QSize& client, const QSize& frame,
                        const QSize& available);
