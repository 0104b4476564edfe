#include "dimension_label_accessible.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>

#include <algorithm>

DimensionLabelAccessible::DimensionLabelAccessible(QLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText)
{}

void DimensionLabelAccessible::announceTextChange(QLabel* label, const QString& previous)
{
    // QLabel announces the change of its name itself, as long as the form sets none.
    if (!QAccessible::isActive())
        return;
    QAccessibleTextUpdateEvent textChange(label, 0, previous, label->text());
    QAccessible::updateAccessibility(&textChange);
}

void* DimensionLabelAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString DimensionLabelAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name)
        return label()->text();
    return QAccessibleWidget::text(kind);
}

void DimensionLabelAccessible::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString DimensionLabelAccessible::text(int startOffset, int endOffset) const
{
    const QString all = label()->text();
    startOffset = std::clamp(startOffset, 0, int(all.size()));
    endOffset = std::clamp(endOffset, startOffset, int(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

int DimensionLabelAccessible::characterCount() const
{
    return int(label()->text().size());
}

QList<int> DimensionLabelAccessible::characterEdges() const
{
    const QString all = label()->text();
    const QFontMetrics metrics = label()->fontMetrics();
    const int left = label()->contentsRect().left();
    QList<int> edges;
    for (int offset = 0; offset <= all.size(); ++offset)
        edges << left + metrics.horizontalAdvance(all.left(offset));
    return edges;
}

QRect DimensionLabelAccessible::characterRect(int offset) const
{
    const QList<int> edges = characterEdges();
    if (offset < 0 || offset + 1 >= edges.size())
        return {};
    const QRect area = label()->contentsRect();
    const QRect local(QPoint(edges[offset], area.top()),
                      QPoint(edges[offset + 1] - 1, area.bottom()));
    return QRect(label()->mapToGlobal(local.topLeft()), local.size());
}

int DimensionLabelAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = label()->mapFromGlobal(point);
    if (!label()->contentsRect().contains(local))
        return -1;
    const QList<int> edges = characterEdges();
    for (int offset = 0; offset + 1 < edges.size(); ++offset)
        if (local.x() >= edges[offset] && local.x() < edges[offset + 1])
            return offset;
    return -1;
}

QString DimensionLabelAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    // One run without attributes of its own covers the whole text.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

const QLabel* DimensionLabelAccessible::label() const
{
    return static_cast<const QLabel*>(widget());
}

namespace {

// The drawings are pictures to assistive technology, described in the forms. The main window
// is a plain widget, which Qt would present as a mere filler; screen readers read the title
// of the frame a control lies in (Orca's "read title bar").
QAccessibleInterface* createAccessible(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("DimensionLabel"))
        return new DimensionLabelAccessible(static_cast<QLabel*>(widget));
    if (className == QLatin1String("PictureControl"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String("TfrmMain"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

void installAccessibleFactory()
{
    QAccessible::installFactory(createAccessible);
}

} // namespace

// Every program that uses the windows gets the interfaces, tests included. The factory stands
// here because a static library links this file into every program with a DimensionLabel.
Q_COREAPP_STARTUP_FUNCTION(installAccessibleFactory)
