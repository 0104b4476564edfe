/*
 * Finds drawn text by comparing an image, pixel by pixel, with what lies under the text. Both
 * InkBounds overloads feed one template that asks a callable for the blank pixel, so a picture and
 * a plain colour take the same path. InkSize draws text on an image of its own and measures it
 * that way, and TextContrast applies the same pixel test before rating colours.
 */
#include "rendered_text.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// A pixel belongs to the text once any channel differs this much from what lies under it:
// a quarter or so of a glyph's coverage, so that faint antialiasing does not count.
constexpr int kInkThreshold = 48;

bool differs(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) > kInkThreshold ||
           std::abs(qGreen(a) - qGreen(b)) > kInkThreshold ||
           std::abs(qBlue(a) - qBlue(b)) > kInkThreshold;
}

template <typename Blank> QRect inkBounds(const QImage& seen, const QRect& region, Blank blank)
{
    // Stays null until a pixel differs, since uniting a null rectangle with another gives the
    // other.
    QRect bounds;
    // Clipped to `seen` alone: a `blank` image must cover the same pixels.
    const QRect inside = region & seen.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (differs(seen.pixel(x, y), blank(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QColor colour)
{
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
           0.0722 * linear(colour.blue());
}
} // namespace

QRect InkBounds(const QImage& seen, const QImage& blank, const QRect& region)
{
    return inkBounds(seen, region, [&](int x, int y) { return blank.pixel(x, y); });
}

QRect InkBounds(const QImage& seen, QColor background, const QRect& region)
{
    const QRgb rgb = background.rgb();
    return inkBounds(seen, region, [rgb](int, int) { return rgb; });
}

QSize InkSize(const QString& text, const QFont& font, QColor colour, QColor background, qreal ratio)
{
    const QSize logical(40 * text.size() + 40, 120);
    QImage image(logical * ratio, QImage::Format_RGB32);
    // With the ratio set, the painter works in logical units, while image.rect() and the measured
    // size stay in device pixels.
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(QPoint(20, 60), text);
    }
    return InkBounds(image, background, image.rect()).size();
}

double ContrastRatio(QColor a, QColor b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    // White and black give (1 + 0.05) / (0 + 0.05) = 21, in either order of the arguments.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

double TextContrast(const QImage& seen, const QImage& blank, const QRect& region, QColor background)
{
    double best = 1.0;
    const QRect inside = region & seen.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (differs(seen.pixel(x, y), blank.pixel(x, y)))
                best = std::max(best, ContrastRatio(seen.pixelColor(x, y), background));
    return best;
}
