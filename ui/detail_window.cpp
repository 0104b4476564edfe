#include "detail_window.h"

#include "layout/window_placement.h"
#include "picture_control.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

DetailWindow::DetailWindow(const QWidget* mainWindow)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_mainWindow(mainWindow)
{
    setModal(true);
    connect(this, &QDialog::finished, this, &DetailWindow::giveActivationBack);
}

int DetailWindow::ShowModal()
{
    // Kept above the main window by the window manager, without being owned by it.
    if (m_mainWindow) {
        winId();
        if (QWindow* own = windowHandle())
            own->setTransientParent(m_mainWindow->windowHandle());
    }
    m_previouslyActive = QApplication::activeWindow();
    return exec();
}

// The platform does not always hand the activation back when a modal window hides; the window
// that was active gets it back here, its focus widget with it.
void DetailWindow::giveActivationBack()
{
    if (m_previouslyActive && m_previouslyActive->isVisible())
        m_previouslyActive->activateWindow();
    m_previouslyActive = nullptr;
}

void DetailWindow::setLayoutScale(qreal scale)
{
    if (!m_layout || scale == m_layoutScale)
        return;
    m_layoutScale = scale;
    m_layout->layOutControls(scale);
    setFixedSize(m_layout->clientSize(scale));
    m_image->setPicture(LoadPicture(m_picture, devicePixelRatioF(), scale));
}

void DetailWindow::showPicture(PictureControl& image, Picture picture)
{
    m_layout.emplace(*this);
    m_image = &image;
    m_picture = picture;
    setFixedSize(size());
    setAccessibleDescription(image.accessibleDescription());
    image.setPicture(LoadPicture(picture, devicePixelRatioF()));
}

void DetailWindow::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        placeOverMainWindow();
    QDialog::showEvent(event);
}

void DetailWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // There is no button to press and closing is for the close box alone.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// Centred over the main window's current place and size, then kept on the main window's
// monitor if it would otherwise lie mainly on another one. Positions and sizes are those of
// the client areas, and the place is given as the client area's: Qt learns a new window's
// frame only once the window manager has framed it, and it makes a new native window at
// every showing, so a place that included the frame would be off by the frame whenever the
// frame was not yet known.
void DetailWindow::placeOverMainWindow()
{
    if (!m_mainWindow)
        return;
    const QPoint centred = CenteredTopLeft(m_mainWindow->geometry(), size());

    QList<QRect> monitors;
    for (const QScreen* screen : QGuiApplication::screens())
        monitors << screen->geometry();
    const QScreen* mainScreen = m_mainWindow->screen();
    const QRect activeMonitor = mainScreen ? mainScreen->geometry() : QRect();
    setGeometry(
        QRect(KeptOnActiveMonitor(QRect(centred, size()), monitors, activeMonitor), size()));
}
