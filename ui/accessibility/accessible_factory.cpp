#include "accessibility/accessible_factory.h"

#include "accessibility/dimension_label_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>

// The drawings are pictures to assistive technology, described in the forms. The main window
// is a plain widget, which Qt would present as a mere filler; screen readers read the title
// of the frame a control lies in (Orca's "read title bar"). New results are a notification.
QAccessibleInterface* AccessibleInterfaceFor(const QString& className, QObject* object)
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

namespace {
void installAccessibleFactory()
{
    QAccessible::installFactory(AccessibleInterfaceFor);
}
} // namespace

// Every program that uses the windows gets the interfaces, tests included: ui/CMakeLists.txt
// links this file into each of them itself, as nothing refers to it.
Q_COREAPP_STARTUP_FUNCTION(installAccessibleFactory)
