#include "layout/fitted_font.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {
// Below this no font is legible in a window as designed; a window that cannot fit its texts
// even so clips them.
constexpr int kSmallestPixelSize = 8;

bool fits(const QFont& font, const QList<TextRoom>& texts)
{
    const QFontMetrics metrics(font);
    return std::all_of(texts.begin(), texts.end(), [&](const TextRoom& text) {
        return metrics.height() <= text.room.height() &&
               metrics.horizontalAdvance(text.text) <= text.room.width();
    });
}
} // namespace

QFont FittedFont(const QFont& desktop, const QList<TextRoom>& texts, qreal layoutScale)
{
    // A window shrunk to fit a small screen shrinks the smallest text with it: there its
    // pixels are a phone's, several device pixels each.
    const int smallest = std::max(1, qRound(kSmallestPixelSize * std::min(1.0, layoutScale)));
    QFont font = desktop;
    int pixelSize = QFontInfo(desktop).pixelSize();
    font.setPixelSize(pixelSize);
    while (pixelSize > smallest && !fits(font, texts))
        font.setPixelSize(--pixelSize);
    return font;
}

QSize RoomBefore(const QLabel& caption, const QWidget& right, const QWidget& below)
{
    return {right.x() - caption.x(), below.y() - caption.y()};
}

QSize RoomIn(const QPushButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    const QStyle* style = button.style();
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
    return style->subElementRect(QStyle::SE_PushButtonContents, &option, &button)
        .adjusted(frame, frame, -frame, -frame)
        .size();
}
