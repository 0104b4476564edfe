#pragma once

#include "x_display.h"

#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct E2eEnvironment;

// One run of a program on a test's X display, driven as a user drives it: clicks and keys as
// real X input (xdotool), close requests as a window manager or task bar sends them. The
// program is ended when this object goes, should the test end before it does.
class ProgramOnDisplay
{
public:
    // Which of the display's windows the waits look at: on a bare X server a program's windows
    // are those directly below the root; a reparenting manager puts them into frames.
    enum class Windows { TopLevel, Clients };

    ProgramOnDisplay(XDisplay& display, const QString& displayName,
                     Windows windows = Windows::Clients);
    // On the environment's display, looking at the windows as its manager, or none, makes them.
    explicit ProgramOnDisplay(E2eEnvironment& environment);
    ~ProgramOnDisplay();
    ProgramOnDisplay(const ProgramOnDisplay&) = delete;
    ProgramOnDisplay& operator=(const ProgramOnDisplay&) = delete;

    struct Launch {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QStringList arguments = {};
        QString program = qEnvironmentVariable("BUTTERFLY_PROGRAM");
        // Its output straight into the test's own, rather than kept for output().
        bool forwardOutput = false;
    };
    bool start(const Launch& launch);
    // Starts the program named by BUTTERFLY_PROGRAM in a user's environment (userEnvironment)
    // for `locale`, on the xcb platform.
    bool start(const QString& locale);
    bool running() const { return m_process.state() == QProcess::Running; }
    qint64 processId() const { return m_process.processId(); }
    QString errorString() const { return m_process.errorString(); }

    // Waits at most `milliseconds`, while the program runs, until `reached` holds, asking it
    // every `interval` milliseconds; the test's own events (a bus's messages among them) are
    // handled meanwhile.
    bool waitWhileRunning(const std::function<bool()>& reached, int milliseconds, int interval = 5);
    // A viewable window of the program with `title`, as the display shows it now.
    std::optional<XDisplay::Window> window(const QString& title);
    // Waits at most `milliseconds` until the program shows a window with `title` for which
    // `settled` holds (for instance: placed, framed); false with `found` as last seen when it
    // never does.
    bool waitForWindow(const QString& title, XDisplay::Window& found,
                       const std::function<bool(const XDisplay::Window&)>& settled = {},
                       int milliseconds = 30000);
    // Waits until the window is no longer viewable.
    bool waitUntilHidden(uint32_t window, int milliseconds = 20000);
    // Waits until the window no longer exists: Qt lets a closed window's native window go.
    bool waitUntilGone(uint32_t window);

    // Real X input through xdotool, in screen coordinates.
    bool click(QPoint point);
    bool pressKeys(const QStringList& keys);

    // Waits at most `milliseconds` for the program to end; says how it ended if not with
    // status 0.
    bool waitForStatusZero(QString& fault, int milliseconds = 20000);
    // Asks `window` to close as a window manager does for its close box; the program must then
    // end with status 0 within `milliseconds`.
    bool closeAndExpectStatusZero(uint32_t window, QString& fault, int milliseconds);

    QString output() { return QString::fromLocal8Bit(m_process.readAll()); }

private:
    void reportWait(const QString& waitedFor);
    QList<XDisplay::Window> windows();
    bool shows(const XDisplay::Window& window, const QString& title) const;
    // Waits until `reached` holds for the window as the display shows it: null once it is gone.
    bool waitForWindowState(uint32_t window, int milliseconds,
                            const std::function<bool(const XDisplay::Window*)>& reached);

    XDisplay& m_display;
    QString m_displayName;
    Windows m_windows;
    QProcess m_process;
};
