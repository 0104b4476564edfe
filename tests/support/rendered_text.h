#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

// Measuring text as it was drawn on screen, in device pixels: where its ink lies, how large the
// same text is when drawn alone, and how well it stands out from what lies under it.

// The bounds of the pixels in `region` of `seen` that differ clearly from the same pixels of
// `blank`, which shows that place without the text; a null rectangle when none do.
QRect InkBounds(const QImage& seen, const QImage& blank, const QRect& region);

// The same, against a background of one colour.
QRect InkBounds(const QImage& seen, QColor background, const QRect& region);

// The size of the ink of `text` drawn alone in `font` and `colour` on `background`, at the
// device pixel ratio `ratio`: what a text shown whole measures.
QSize InkSize(const QString& text, const QFont& font, QColor colour, QColor background,
              qreal ratio);

// The contrast ratio of two colours by their relative luminance (WCAG 2), from 1 to 21.
double ContrastRatio(QColor a, QColor b);

// The highest contrast against `background` of any pixel of `region` in `seen` that differs
// from `blank` there: the contrast of the text's own colour, antialiased edges aside.
double TextContrast(const QImage& seen, const QImage& blank, const QRect& region,
                    QColor background);
