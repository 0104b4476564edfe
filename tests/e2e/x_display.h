#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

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
        QRect geometry; // client area on the screen
        QMargins frame; // from _NET_FRAME_EXTENTS; none without a window manager
    };
    // The windows directly below the root, bottom to top.
    QList<Window> topLevelWindows();
    // The windows of programs: those directly below the root and those a reparenting window
    // manager has put into its frames (found by their WM_STATE).
    QList<Window> clientWindows();

    // The window manager's own name, or empty while none manages the screen.
    QString windowManagerName();
    // Waits until the window manager answers a request, at most `milliseconds`: it asks for
    // the frame extents of a window of its own (_NET_REQUEST_FRAME_EXTENTS) until the manager
    // sets them. A manager names itself before it has finished starting, and openbox leaves a
    // window mapped in that time unmanaged until some later event wakes it. A manager takes
    // what the server tells it in order: once it has answered, it has also dealt with every
    // window that was mapped, withdrawn or destroyed before the request.
    bool waitUntilManagerAnswers(int milliseconds);
    // The window the manager has made active (_NET_ACTIVE_WINDOW), 0 when none.
    uint32_t activeWindow();
    // The client windows in the manager's stacking order, bottom to top.
    QList<uint32_t> stackingOrder();

    // The smallest and largest client size that WM_NORMAL_HINTS allow; empty when not set.
    struct SizeLimits {
        QSize minimum;
        QSize maximum;
    };
    SizeLimits sizeLimits(uint32_t window);

    // The whole screen, or a null image when it cannot be read.
    QImage grab();
    // Grabs the screen until two grabs one after the other are the same, so that no
    // half-drawn frame is taken, and `drawn` holds for it; at most `milliseconds`. `screen` is
    // the last grab either way, for the checks to say what is missing; false also when the
    // screen cannot be read.
    bool waitForSettledScreen(QImage& screen, const std::function<bool(const QImage&)>& drawn,
                              int milliseconds);
    // What a window itself holds, `size` from its corner: under a compositing manager what the
    // program has drawn into it, whether or not the screen shows that yet.
    QImage grabWindow(uint32_t window, QSize size);

    // Replaces the X resources that programs read at start (RESOURCE_MANAGER), as xrdb does.
    void setResources(const QByteArray& resources);

    // What the window manager lets the user do with the window (_NET_WM_ALLOWED_ACTIONS),
    // as names without their _NET_WM_ACTION_ prefix: "RESIZE", "CLOSE", ...
    QStringList allowedActions(uint32_t window);

    // Sends WM_DELETE_WINDOW, the close request of a window's close box. Returns once the
    // server has taken it; false when it refused it.
    bool requestClose(uint32_t window);
    // Asks the window manager to close the window, as a task bar or pager does
    // (_NET_CLOSE_WINDOW); the manager then sends WM_DELETE_WINDOW itself. Returns as above.
    bool requestCloseThroughManager(uint32_t window);
    // Asks for a new client size, as a program or a user's drag would; the manager decides.
    void requestResize(uint32_t window, QSize size);

    // Counts from now on the key presses that the X server delivers to `window`, the one that
    // has the keyboard focus, as the program that made it gets them: what the program does
    // with a key then is its own.
    void watchKeyPresses(uint32_t window);
    // How many have reached it since watchKeyPresses.
    int keyPressesSeen();

    // Clicks at `point` on the screen with the first button, then presses `keys` (xdotool key
    // names such as "End", "shift+Home", "7") one after the other, as real X input. xdotool
    // maps keys that the keyboard lacks, such as dead_acute, for the moment it presses them.
    // False when xdotool is missing or fails.
    bool clickAndType(QPoint point, const QStringList& keys);
    // Runs xdotool on this display with `arguments`; false when it is missing or fails.
    bool xdotool(const QStringList& arguments);

private:
    uint32_t atom(const char* name);
    QByteArray property(uint32_t window, uint32_t name, uint32_t type);
    QList<uint32_t> cardinals(uint32_t window, const char* name, uint32_t type);
    QList<Window> describe(const QList<uint32_t>& ids);
    QList<uint32_t> children(uint32_t parent);
    bool sendMessage(uint32_t destination, uint32_t mask, uint32_t window, uint32_t type,
                     uint32_t first, uint32_t second);
    // Takes the events that have come, counting the key presses watched for.
    void readEvents();

    xcb_connection_t* m_connection = nullptr;
    QString m_name;
    uint32_t m_root = 0;
    QSize m_size;
    QHash<QByteArray, uint32_t> m_atoms;
    uint32_t m_watchedForKeys = 0;
    int m_keyPresses = 0;
};
