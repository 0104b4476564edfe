#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

// A form's layout as its .ui file gives it (the client size and each control's rectangle),
// recorded once after setupUi and laid out again at any scale: every rectangle scaled as a
// whole, as on a scaled screen.
class DesignedLayout
{
public:
    explicit DesignedLayout(QWidget& form);

    QSize clientSize(qreal scale = 1.0) const;
    // The control's rectangle as designed; empty for a widget that is none of the form's.
    QRect designedRect(const QWidget& control) const;
    // Moves and sizes every control of the form; the form's own size is left to its owner.
    void layOutControls(qreal scale) const;

private:
    struct Control {
        QPointer<QWidget> widget;
        QRect designed;
    };

    QSize m_client;
    QList<Control> m_controls;
};
