/*
 * Builds the name from the label's current text at each query, so no stored copy can go stale.
 */
#include "accessibility/dimension_label_accessible.h"

#include "accessibility/spoken_results.h"

#include <QAccessible>
#include <QLabel>

DimensionLabelAccessible::DimensionLabelAccessible(QLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText)
{}

QString DimensionLabelAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name)
        return label()->accessibleDescription() + u' ' + SpokenLength(label()->text());
    return QAccessibleWidget::text(kind);
}

const QLabel* DimensionLabelAccessible::label() const
{
    // The constructor accepts only a QLabel, which makes this downcast valid.
    return static_cast<const QLabel*>(widget());
}
