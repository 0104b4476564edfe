#pragma once

#include <QList>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QLocalSocket;

// A weston compositor of its own for a test: headless, with one output, a private runtime
// directory, XWayland on request, and the weston_control module through which the test sees the
// windows as the compositor places and stacks them, clicks with a seat's pointer and asks a
// window to close as its close box does. It goes when this object goes, and with the test
// process should that die first.
class WestonServer
{
public:
    WestonServer();
    ~WestonServer();
    WestonServer(const WestonServer&) = delete;
    WestonServer& operator=(const WestonServer&) = delete;

    // Starts weston with an output of `size`, loading the control module at `controlModule`;
    // with `xwayland`, also an X server for X11 clients. On failure, error() says why: weston
    // or Xwayland missing among the rest.
    bool start(QSize size, const QString& controlModule, bool xwayland);
    void stop();

    QString runtimeDirectory() const { return m_runtime->path(); } // for XDG_RUNTIME_DIR
    QString waylandDisplay() const { return m_socket; }            // for WAYLAND_DISPLAY
    QString xDisplay() const { return m_xDisplay; }                // ":N", for DISPLAY
    QString error() const { return m_error; }
    // What weston wrote to its log, for a failure message.
    QString log() const;

    struct Window {
        QString id;
        QString title;
        qint64 pid = 0;       // of the program that made the window
        qint64 clientPid = 0; // on the Wayland connection: Xwayland's for an X11 window
        QRect area;           // the window with its decorations, without shadows
    };
    // The mapped windows, topmost first.
    QList<Window> windows();
    // A click of the left button at `position`, in the compositor's global coordinates.
    bool click(QPoint position);
    // The compositor's close request to a window, as its close box sends it.
    bool requestClose(const QString& id);

private:
    QStringList command(const QString& line, bool untilEnd);
    bool waitForLog(const QByteArray& marker, int milliseconds);

    std::unique_ptr<QTemporaryDir> m_runtime;
    QProcess m_process;
    std::unique_ptr<QLocalSocket> m_control;
    QString m_socket;
    QString m_xDisplay;
    QString m_error;
};
