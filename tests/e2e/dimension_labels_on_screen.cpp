/*
 * Judges from a screen grab whether the main window's dimension labels are painted: one pixel at
 * each label's corner must be spot green, and the box beside it must hold dark text. Label
 * positions come from the form's design, so a caller supplies only the window's corner on the
 * screen. The waiting function gives this check to the display as its condition, and repeats it on
 * the last grab to name the fault.
 */
#include "dimension_labels_on_screen.h"

#include "../assets/spot_colours.h"
#include "designed_rects.h"
#include "dimension_label_names.h"
#include "x_display.h"

bool IsSpotGreen(QColor actual, int tolerance)
{
    return Near(actual, kSpotGreen, tolerance);
}

QList<LabelCorner> LabelCorners()
{
    QList<LabelCorner> corners;
    for (const char* label : kDimensionLabels)
        corners.append({QLatin1String(label), DesignedRect("u_frmMain", label).topLeft()});
    return corners;
}

QPoint InFrequencyText()
{
    return DesignedRect("u_frmMain", "fseFrekvens").topLeft() + QPoint(15, 11);
}

QString labelFault(const QImage& screen, QPoint topLeft)
{
    for (const LabelCorner& label : LabelCorners()) {
        const QPoint corner = topLeft + label.corner;
        const QColor colour = screen.pixelColor(corner);
        if (!IsSpotGreen(colour))
            return QStringLiteral("%1: corner (%2, %3) is (%4, %5, %6), not spot green")
                .arg(label.label)
                .arg(corner.x())
                .arg(corner.y())
                .arg(colour.red())
                .arg(colour.green())
                .arg(colour.blue());
        bool text = false;
        // Both loops end at the first dark pixel.
        for (int y = 0; y < kTextBox.height() && !text; ++y)
            for (int x = 0; x < kTextBox.width() && !text; ++x)
                text = qGray(screen.pixel(corner + QPoint(x, y))) < 90;
        if (!text)
            return QStringLiteral("%1: no dark text beside its corner").arg(label.label);
    }
    return {};
}

QString WaitUntilLabelsDrawn(XDisplay& display, QPoint topLeft, int milliseconds, QImage& screen)
{
    const bool drawn = display.waitForSettledScreen(
        screen, [&](const QImage& seen) { return labelFault(seen, topLeft).isEmpty(); },
        milliseconds);
    if (drawn)
        return {};
    if (screen.isNull())
        return "the screen cannot be read";
    // The last grab can pass although the wait failed, because the picture never held still.
    const QString fault = labelFault(screen, topLeft);
    return fault.isEmpty() ? "the screen did not stop changing" : fault;
}
