#pragma once

#include <QFont>
#include <QList>
#include <QSize>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// A text that a window with fixed control geometry must show whole, and the room it has.
struct TextRoom {
    QString text;
    QSize room;
};

// The font for a window whose controls have fixed places and sizes: the desktop's family and
// style, at the largest pixel size up to the desktop's own at which every text fits its room.
// A desktop font that fits is taken as it is. Sizes are device-independent pixels, so a
// scaled screen still enlarges the text with everything else. `layoutScale` is the window's:
// below 1 (a window shrunk to fit its screen) the smallest size allowed shrinks with it.
QFont FittedFont(const QFont& desktop, const QList<TextRoom>& texts, qreal layoutScale);

// The room a caption has in front of the controls to its right and below it.
QSize RoomBefore(const QLabel& caption, const QWidget& right, const QWidget& below);

// The room a push button's caption has inside its bevel, as its style draws it.
QSize RoomIn(const QPushButton& button);
