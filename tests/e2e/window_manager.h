#pragma once

#include "private_session_bus.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A real window manager for a test, on the test's own X display: started with a home and a
// D-Bus session bus of its own, so that neither the user's settings nor a desktop already
// running change what it does, and stopped with everything it started when this object goes.
class WindowManager
{
public:
    WindowManager() = default;
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Starts `name` (the manager's program: openbox, xfwm4, metacity, icewm or mutter) on
    // `display` and waits until it manages the screen. On failure, error() says why: the
    // manager not installed among the rest.
    bool start(const QString& name, const QString& display);
    void stop();
    // Whether the manager has ended by itself, waiting for that at most `milliseconds`.
    bool waitForEnd(int milliseconds);

    QString error() const { return m_error; }

private:
    bool waitUntilManaging(const QString& display);

    QTemporaryDir m_home;
    PrivateSessionBus m_bus;
    QProcess m_process;
    QString m_name;
    QString m_error;
};
