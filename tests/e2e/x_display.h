#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>

struct xcb_connection_t;

// A client connection to an X display, for looking at it as the user sees it, for clicking and
// typing as the user does, and for asking a window to close as a window manager would.
class XDisplay
{
public:
    explicit XDisplay(const QString& name);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool connected() const { return m_connection != nullptr; }
    QSize screenSize() const;

    struct Window {
        uint32_t id = 0;
        QString title;
        qint64 pid = 0; // from _NET_WM_PID, 0 when not set
        bool viewable = false;
        QRect geometry; // on the screen; with no window manager the frame is the client area
    };
    // The windows directly below the root, bottom to top.
    QList<Window> topLevelWindows();

    // The whole screen, or a null image when it cannot be read.
    QImage grab();

    // Replaces the X resources that programs read at start (RESOURCE_MANAGER), as xrdb does.
    void setResources(const QByteArray& resources);

    // Sends WM_DELETE_WINDOW, the close request of a window's close box.
    void requestClose(uint32_t window);

    // Clicks at `point` on the screen with the first button, then presses `keys` (xdotool key
    // names such as "End", "shift+Home", "7") one after the other, as real X input. xdotool
    // maps keys that the keyboard lacks, such as dead_acute, for the moment it presses them.
    // False when xdotool is missing or fails.
    bool clickAndType(QPoint point, const QStringList& keys);

private:
    uint32_t atom(const char* name);
    QByteArray property(uint32_t window, uint32_t name, uint32_t type);

    xcb_connection_t* m_connection = nullptr;
    QString m_name;
    uint32_t m_root = 0;
    QSize m_size;
};
