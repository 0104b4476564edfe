#include "fitted_paths.h"

#include <QFont>

#include <cmath>
#include <numbers>

QPainterPath textOutline(const QString& text, const QFont& font, double slant)
{
    QPainterPath outline;
    outline.addText(0.0, 0.0, font, text);
    if (slant != 0.0) {
        // Glyphs rise towards negative y, so leaning right moves x by -slant * y.
        outline = QTransform().shear(-slant, 0.0).map(outline);
    }
    return outline;
}

namespace {

// Centres the shape on the origin, stretches it by `along` and `across` its x axis and
// turns it anticlockwise on the picture, whose y axis points down.
QTransform shaped(const QPainterPath& shape, double angleDegrees, double along, double across)
{
    const QPointF centre = shape.boundingRect().center();
    return QTransform::fromTranslate(-centre.x(), -centre.y()) *
           QTransform::fromScale(along, across) * QTransform().rotate(-angleDegrees);
}

QTransform centredOn(const QPainterPath& shape, const QTransform& transform, QPointF centre)
{
    const QPointF shift = centre - transform.map(shape).boundingRect().center();
    return transform * QTransform::fromTranslate(shift.x(), shift.y());
}

} // namespace

QTransform stretchIntoBox(const QPainterPath& shape, double angleDegrees, const QRectF& box)
{
    const QRectF own = shape.boundingRect();
    const double angle = angleDegrees * std::numbers::pi / 180.0;
    const double c = std::abs(std::cos(angle));
    const double s = std::abs(std::sin(angle));
    const double determinant = c * c - s * s;

    // A turned rectangle of length L and height H has a box of width L c + H s and height
    // L s + H c. Outlines are not rectangles, so solve that model, measure what is still
    // missing, aim that much further and repeat; a few rounds settle well under a pixel.
    QTransform transform;
    double aimWidth = box.width();
    double aimHeight = box.height();
    for (int round = 0; round < 8; ++round) {
        const double length = (aimWidth * c - aimHeight * s) / determinant;
        const double height = (aimHeight * c - aimWidth * s) / determinant;
        transform = shaped(shape, angleDegrees, length / own.width(), height / own.height());
        const QRectF got = transform.map(shape).boundingRect();
        aimWidth += box.width() - got.width();
        aimHeight += box.height() - got.height();
    }
    return centredOn(shape, transform, box.center());
}

QTransform scaleIntoBox(const QPainterPath& shape, double angleDegrees, const QRectF& box)
{
    const QRectF unit = shaped(shape, angleDegrees, 1.0, 1.0).map(shape).boundingRect();
    const double factor = (box.width() + box.height()) / (unit.width() + unit.height());
    return centredOn(shape, shaped(shape, angleDegrees, factor, factor), box.center());
}

QPainterPath textInBox(const QString& text, const QFont& font, const QRectF& box,
                       double angleDegrees, double slant)
{
    const QPainterPath outline = textOutline(text, font, slant);
    return stretchIntoBox(outline, angleDegrees, box).map(outline);
}
