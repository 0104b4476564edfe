#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSize>

class QPainter;

// Every drawing is designed in its picture's own 1x pixel coordinates. A pixel (x, y)
// covers the square [x, x + 1) x [y, y + 1), so a point given as a pixel means its centre.
QPointF px(double x, double y);

// The area of the pixels x0..x1, y0..y1 (inclusive), as a rectangle in drawing coordinates.
QRectF pixelSpan(double x0, double x1, double y0, double y1);

// A blank canvas `scale` times the picture's size and a painter set up to draw on it
// in 1x coordinates with antialiasing.
QImage makeCanvas(QSize pictureSize, int scale, QColor background);
void prepareScaledPainter(QPainter& painter, int scale);

void drawLine(QPainter& painter, QPointF from, QPointF to, QColor colour, double width);

// Dashes of `dashLength` separated by gaps of about `gapLength`, with a whole dash at
// each end.
void drawDashedLine(QPainter& painter, QPointF from, QPointF to, QColor colour, double width,
                    double dashLength, double gapLength);

void drawDot(QPainter& painter, QPointF centre, double diameter, QColor colour);
void drawRing(QPainter& painter, QPointF centre, double outerDiameter, QColor colour, double width);

// A filled triangular head whose tip is at `tip`, pointing away from `towards`.
QPolygonF arrowHead(QPointF tip, QPointF towards, double length, double width);

struct ArrowStyle {
    QColor colour;
    double shaftWidth;
    double headLength;
    double headWidth;
};

// The shaft stops inside the head, so it cannot show beside the narrow tip.
void drawArrow(QPainter& painter, QPointF tail, QPointF tip, const ArrowStyle& style);
void drawDoubleArrow(QPainter& painter, QPointF firstTip, QPointF secondTip,
                     const ArrowStyle& style);
