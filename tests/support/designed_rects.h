#pragma once

#include <QRect>
#include <QSize>
#include <QString>

// The layout of a form as its .ui file gives it, for tests of the real program, which read it
// from the one place that holds it. `form` is the file's name without .ui; an unknown form or
// control is a fatal test error.
QRect DesignedRect(const QString& form, const QString& control);
QSize DesignedClientSize(const QString& form);

// A designed rectangle at `scale`, each edge rounded to the nearest pixel as Qt does on a
// scaled screen.
inline QRect ScaledRect(const QRect& rect, qreal scale)
{
    return {qRound(rect.x() * scale), qRound(rect.y() * scale), qRound(rect.width() * scale),
            qRound(rect.height() * scale)};
}

inline QSize ScaledSize(const QSize& size, qreal scale)
{
    return ScaledRect(QRect(QPoint(), size), scale).size();
}
