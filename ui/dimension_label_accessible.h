#pragma once

#include <QAccessibleWidget>

class QLabel;

// What a screen reader learns of a dimension label. Screen readers on Linux read AT-SPI, where
// Qt publishes an object's name, its description and, for objects that have one, a text
// interface; a value reaches AT-SPI only from a value interface, which a text label has no
// business having. So the dimension itself ("13,5m") is the name and the text, and what it
// measures (the accessible description set in the form) follows it: a screen reader speaks
// the name first, then the role, then the description.
class DimensionLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit DimensionLabelAccessible(QLabel* label);

    // Tells assistive technology that the label's text changed from `previous`.
    static void announceTextChange(QLabel* label, const QString& previous);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;

    // Read-only text without caret or selection.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    const QLabel* label() const;
    // The left edge of each character and the right edge of the last, in label coordinates.
    QList<int> characterEdges() const;
};
