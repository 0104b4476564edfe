#pragma once

#include "../../ui/diagram_spots.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

class XDisplay;

// Where the main window's seven dimension labels sit, and whether a screen shows them drawn.

struct LabelCorner {
    QString label;
    QPoint corner; // the label's top-left corner in the window
};
// The seven, as the main window's form places them.
QList<LabelCorner> LabelCorners();
// A point in the frequency field's text, clear of its arrows, from the window's corner: where a
// user clicks to type a new frequency, which the labels then show.
QPoint InFrequencyText();
// Beside each corner: the room the label's text takes, which its spot leaves solid green.
inline constexpr QSize kTextBox = kSpotTextRoom;

// Whether `actual` is the spot green, give or take `tolerance` in each channel.
bool IsSpotGreen(QColor actual, int tolerance = 10);

// What is wrong with the labels of the main window at `topLeft` on `screen`: a corner off its
// green spot, or no dark text beside it. Empty when all seven are drawn.
QString labelFault(const QImage& screen, QPoint topLeft);
// Waits at most `milliseconds` until the screen has stopped changing with all seven labels of
// the main window at `topLeft` drawn; `screen` is the last grab. What is wrong when they never
// are, empty once they are.
QString WaitUntilLabelsDrawn(XDisplay& display, QPoint topLeft, int milliseconds, QImage& screen);
