#include "window_manager.h"

#include "child_process.h"
#include "x_display.h"

#include <QDeadlineTimer>

#include <algorithm>

namespace {
// How each manager is started: without a session manager to register with, and without
// compositing, which only slows the screen grabs down.
QStringList argumentsFor(const QString& name)
{
    if (name == "openbox")
        return {"--sm-disable"};
    if (name == "xfwm4")
        return {"--compositor=off", "--sm-client-disable"};
    if (name == "metacity")
        return {"--sm-disable", "--no-composite"};
    if (name == "mutter")
        return {"--x11", "--replace", "--sm-disable"};
    return {};
}

} // namespace

WindowManager::~WindowManager()
{
    stop();
}

bool WindowManager::start(const QString& name, const QString& display)
{
    m_name = name;
    // Each manager comes in the Debian package of its name.
    m_error = MissingProgram(name, name);
    if (!m_error.isEmpty())
        return false;
    if (!m_home.isValid()) {
        m_error = "no temporary home for the window manager";
        return false;
    }
    if (!m_bus.start(m_home.path())) {
        m_error = m_bus.error();
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : environment.keys())
        if (variable.startsWith("XDG_") || variable.startsWith("DBUS_") ||
            variable == "SESSION_MANAGER" || variable == "WAYLAND_DISPLAY")
            environment.remove(variable);
    const QString home = m_home.path();
    environment.insert("HOME", home);
    environment.insert("XDG_CONFIG_HOME", home + "/config");
    environment.insert("XDG_CACHE_HOME", home + "/cache");
    environment.insert("XDG_DATA_HOME", home + "/data");
    environment.insert("XDG_RUNTIME_DIR", home);
    environment.insert("DISPLAY", display);
    environment.insert("DBUS_SESSION_BUS_ADDRESS", m_bus.address());
    // GSettings without dconf keeps the defaults in memory instead of warning about them.
    environment.insert("GSETTINGS_BACKEND", "memory");
    // Mutter always composites and fades and grows each new window in over a quarter of a
    // second; a screen grab in that time sees the window faint and resampled, not as drawn.
    if (name == "mutter")
        environment.insert("MUTTER_DEBUG_DISABLE_ANIMATIONS", "1");
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // In the session bus's process group, so that stop() ends whatever the manager started
    // along with the bus.
    RunInProcessGroup(m_process, m_bus.processGroup());
    m_process.start(name, argumentsFor(name));
    if (!m_process.waitForStarted(10000)) {
        m_error = name + " did not start: " + m_process.errorString();
        return false;
    }
    return waitUntilManaging(display);
}

// A manager announces itself with a check window that names itself on the root window once it
// has taken the screen over; it is running once it answers a request too.
bool WindowManager::waitUntilManaging(const QString& display)
{
    XDisplay x(display);
    if (!x.connected()) {
        m_error = "cannot connect to " + display;
        return false;
    }
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        if (m_process.state() != QProcess::Running) {
            m_error = m_name + " ended at start: " + QString::fromLocal8Bit(m_process.readAll());
            return false;
        }
        if (!x.windowManagerName().isEmpty())
            break;
        m_process.waitForFinished(50);
    }
    if (x.windowManagerName().isEmpty()) {
        m_error = m_name +
                  " did not take the screen over: " + QString::fromLocal8Bit(m_process.readAll());
        return false;
    }
    // Named is not yet running: a program started now could map its window into the manager's
    // start-up and stay unmapped.
    if (!x.waitUntilManagerAnswers(
            static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1000)))) {
        m_error = m_name + " took the screen over but answers no request: " +
                  QString::fromLocal8Bit(m_process.readAll());
        return false;
    }
    return true;
}

void WindowManager::stop()
{
    EndProcess(m_process);
    m_bus.stop();
}

bool WindowManager::waitForEnd(int milliseconds)
{
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(milliseconds);
}
