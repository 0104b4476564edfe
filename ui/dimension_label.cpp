#include "dimension_label.h"

#include "dimension_label_accessible.h"

#include <QAccessible>
#include <QCoreApplication>

void DimensionLabel::setCaption(const QString& caption, QSize& measured)
{
    if (text() == caption)
        return;
    setText(caption);
    if (!measured.isValid())
        measured = sizeHint();
    resize(measured);
}

namespace {
void installAccessibleFactory()
{
    QAccessible::installFactory(DimensionLabelAccessible::factory);
}
} // namespace

// Every program that uses the windows gets the interfaces, tests included. The factory is
// installed from here because a static library links this file, and with it the factory, into
// every program with a DimensionLabel.
Q_COREAPP_STARTUP_FUNCTION(installAccessibleFactory)
