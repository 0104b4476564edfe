#pragma once

#include <QImage>
#include <QWidget>

// Shows a picture at its natural size with its top-left pixel at the control's top-left
// corner: never stretched or centred, and whatever falls outside the control is cut off.
class PictureControl : public QWidget
{
    Q_OBJECT

public:
    explicit PictureControl(QWidget* parent = nullptr);

    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};
