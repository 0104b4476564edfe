#pragma once

#include <QAccessibleWidget>

class QLabel;

// What a screen reader learns of a dimension label: its name is what it measures (the
// accessible description set in the form) followed by the dimension as spoken, "Sidelengde
// 13,5 meter", and its description stays what it measures. The label has no text interface:
// Orca reads a label's name wherever it presents the label (flat review, mouse review, "where
// am I") but prefers a text interface's bare "13,5m" when there is one, and it never speaks a
// label's description. QLabel announces every change of the name as it sets a new text.
class DimensionLabelAccessible : public QAccessibleWidget
{
public:
    explicit DimensionLabelAccessible(QLabel* label);

    QString text(QAccessible::Text kind) const override;

private:
    const QLabel* label() const;
};
