/*
 * Measures caption room in pixels from the controls' current geometry and style, so they must be
 * laid out first.
 */
#include "text_room.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

QSize RoomBefore(const QLabel& caption, const QWidget& right, const QWidget& below)
{
    // Corner to corner, so the three must share a parent.
    return {right.x() - caption.x(), below.y() - caption.y()};
}

QSize RoomIn(const QPushButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    const QStyle* style = button.style();
    // The frame comes off every side: a width of 2 takes 4 from both dimensions.
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
    return style->subElementRect(QStyle::SE_PushButtonContents, &option, &button)
        .adjusted(frame, frame, -frame, -frame)
        .size();
}
