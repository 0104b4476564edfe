#include "dimension_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>

namespace {

class DimensionLabelAccessible : public QAccessibleWidget
{
public:
    explicit DimensionLabelAccessible(QWidget* label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

// The drawings are pictures to assistive technology, described in the forms.
QAccessibleInterface* createAccessible(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("DimensionLabel"))
        return new DimensionLabelAccessible(widget);
    if (className == QLatin1String("PictureControl"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    return nullptr;
}

void installAccessibleFactory()
{
    QAccessible::installFactory(createAccessible);
}

} // namespace

// Every program that uses the windows gets the interfaces, tests included.
Q_COREAPP_STARTUP_FUNCTION(installAccessibleFactory)

void DimensionLabel::setCaption(const QString& caption, QSize& measured)
{
    if (text() == caption)
        return;
    setText(caption);
    if (!measured.isValid())
        measured = sizeHint();
    resize(measured);
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, caption);
        QAccessible::updateAccessibility(&event);
    }
}
