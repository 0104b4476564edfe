/*
 * Records the form's geometry at construction and scales from that record, not from the current
 * geometry, so repeated changes of scale pile up no rounding errors.
 */
#include "layout/designed_layout.h"

#include "layout/layout_scale.h"

DesignedLayout::DesignedLayout(QWidget& form)
    : m_client(form.size())
{
    for (QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        m_controls.append({control, control->geometry()});
}

QSize DesignedLayout::clientSize(qreal scale) const
{
    return Scaled(m_client, scale);
}

QRect DesignedLayout::designedRect(const QWidget& control) const
{
    for (const Control& designed : m_controls) {
        if (designed.widget == &control)
            return designed.designed;
    }
    return {};
}

void DesignedLayout::layOutControls(qreal scale) const
{
    for (const Control& control : m_controls) {
        // The pointer turns null once its control is deleted; such an entry is skipped.
        if (control.widget)
            control.widget->setGeometry(Scaled(control.designed, scale));
    }
}
