#pragma once

#include "assets/pictures.h"
#include "layout/designed_layout.h"

#include <QDialog>
#include <QPointer>

#include <optional>

class PictureControl;

// A window that shows one fixed drawing, opened modally over the main window: a fixed frame
// with a close box only, centred over the main window at every showing, hidden (not
// destroyed) when closed. Escape and Enter do nothing; the close box, the window menu's close
// command and a request to end the application end the modal showing with Rejected.
class DetailWindow : public QDialog
{
    Q_OBJECT

public:
    // `mainWindow` is only looked at for placement; it does not own this window.
    explicit DetailWindow(const QWidget* mainWindow);

    // Shows the window modally and returns when it has been closed, with its result.
    int ShowModal();

    // Lays the window out `scale` times as large as designed, as the main window is.
    void setLayoutScale(qreal scale);

protected:
    // Completes the form once it has been set up: fixes the client size, shows `picture` in
    // `image`, and describes the window to assistive technology as the picture is described.
    // Nothing in the window takes the focus, so Orca presents the window itself when it
    // opens: its title and its description.
    void showPicture(PictureControl& image, Picture picture);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeOverMainWindow();
    void giveActivationBack();

    const QWidget* m_mainWindow;
    std::optional<DesignedLayout> m_layout; // recorded once the form is set up
    PictureControl* m_image = nullptr;
    Picture m_picture = Picture::TopPoint;
    qreal m_layoutScale = 1.0;
    QPointer<QWidget> m_previouslyActive; // the window that gets the activation back
};

// A detail window made of the uic form `Form`, whose PictureControl Image1 shows `picture`.
template <typename Form, Picture picture>
class DesignedDetailWindow : public DetailWindow, private Form
{
public:
    explicit DesignedDetailWindow(const QWidget* mainWindow)
        : DetailWindow(mainWindow)
    {
        this->setupUi(this);
        showPicture(*this->Image1, picture);
    }
};
