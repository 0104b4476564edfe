#pragma once

#include <QDialog>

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

protected:
    // Fixes the client size, once the form has been set up.
    void fixClientSize();
    // Describes the window to assistive technology as its picture is described. Nothing in the
    // window takes the focus, so Orca presents the window itself when it opens: its title and
    // its description.
    void describeAsPicture(const QWidget& picture);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeOverMainWindow();

    const QWidget* m_mainWindow;
};
