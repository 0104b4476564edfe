#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

// Where the main window's seven dimension labels sit, and whether a screen shows them drawn.

struct LabelCorner {
    const char* label;
    QPoint corner; // the label's top-left corner in the window
};
inline constexpr LabelCorner kLabelCorners[] = {
    {"lh1", {80, 338}}, {"lv", {348, 262}},  {"lh2", {440, 394}}, {"l1", {151, 182}},
    {"l2", {283, 323}}, {"lh3", {466, 279}}, {"l3", {507, 218}},
};
// Beside each corner: where the text of a dimension such as 13,5m falls.
inline constexpr QSize kTextBox(40, 14);

// What is wrong with the labels of the main window at `topLeft` on `screen`: a corner off its
// green spot, or no dark text beside it. Empty when all seven are drawn.
QString labelFault(const QImage& screen, QPoint topLeft);
