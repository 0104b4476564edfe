/*
 * Keeps one image and paints it from the top-left corner without fitting it, so the caller
 * supplies it at the right size.
 */
#include "picture_control.h"

#include <QPaintEvent>
#include <QPainter>

PictureControl::PictureControl(QWidget* parent)
    : QWidget(parent)
{}

void PictureControl::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void PictureControl::paintEvent(QPaintEvent* event)
{
    // A null picture draws nothing.
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setClipRect(event->rect());
    painter.drawImage(QPoint(0, 0), m_picture);
}
