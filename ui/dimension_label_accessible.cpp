#include "dimension_label_accessible.h"

#include "spoken_results.h"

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
    // The constructor takes only a QLabel, so the cast holds.
    return static_cast<const QLabel*>(widget());
}

// The drawings are pictures to assistive technology, described in the forms. The main window
// is a plain widget, which Qt would present as a mere filler; screen readers read the title
// of the frame a control lies in (Orca's "read title bar"). New results are a notification.
QAccessibleInterface* DimensionLabelAccessible::factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("DimensionLabel"))
        return new DimensionLabelAccessible(static_cast<QLabel*>(widget));
    if (className == QLatin1String("PictureControl"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String("ResultsAnnouncement"))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (className == QLatin1String("TfrmMain"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}
