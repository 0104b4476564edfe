/*
 * Brings up a private session bus, starts the AT-SPI launcher on it, asks the launcher for the
 * accessibility bus's address, and later ends everything by process group. start() must note the
 * session bus's group before startLauncher(), because the launcher joins it; stop() uses the same
 * number to find processes still running. A failed step leaves its reason in m_error and returns
 * false, and whatever had started by then is left to stop(), which the destructor also calls.
 */
#include "accessibility_bus.h"

#include "child_process.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace {
const QString kLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
} // namespace

AccessibilityBus::~AccessibilityBus()
{
    stop();
}

bool AccessibilityBus::start(const QString& display)
{
    if (!m_runtime.isValid()) {
        m_error = "no temporary directory for the buses: " + m_runtime.errorString();
        return false;
    }
    // An empty text means the launcher was found; the assignment also clears the error of an
    // earlier attempt.
    m_error = MissingProgram(kLauncher, "at-spi2-core");
    if (!m_error.isEmpty())
        return false;
    if (!m_sessionBus.start(m_runtime.path())) {
        m_error = m_sessionBus.error();
        return false;
    }
    // Set before the launcher is tried, so that stop() ends the session bus even when
    // startLauncher() fails.
    m_group = m_sessionBus.processGroup();
    return startLauncher(display);
}

bool AccessibilityBus::startLauncher(const QString& display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    environment.insert("DBUS_SESSION_BUS_ADDRESS", m_sessionBus.address());
    environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
    // No desktop settings daemon is started for the launcher's few settings.
    environment.insert("GSETTINGS_BACKEND", "memory");
    // An inherited value would lead to the surrounding desktop's accessibility bus instead of the
    // private one.
    environment.remove("AT_SPI_BUS_ADDRESS");
    m_launcher.setProcessEnvironment(environment);
    RunInProcessGroup(m_launcher, m_group);
    m_launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_launcher.start(kLauncher, {"--launch-immediately"});
    if (!m_launcher.waitForStarted(10000)) {
        m_error = "at-spi-bus-launcher did not start: " + m_launcher.errorString();
        return false;
    }

    // The launcher owns its name once the accessibility bus runs.
    const QString connectionName = "accessibility-bus-" + QString::number(m_group);
    // Declared outside the block because the connection object must be gone before
    // disconnectFromBus(): Qt closes a named connection only once no QDBusConnection refers to it.
    QString reply;
    {
        QDBusConnection session =
            QDBusConnection::connectToBus(m_sessionBus.address(), connectionName);
        const QDeadlineTimer deadline(30000);
        while (!session.interface()->isServiceRegistered("org.a11y.Bus") &&
               !deadline.hasExpired() && m_launcher.state() == QProcess::Running)
            QThread::msleep(20);
        const QDBusReply<QString> address = session.call(QDBusMessage::createMethodCall(
            "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
        // Carries either the address or the D-Bus error text; the test for "unix:" below tells
        // them apart and puts the error text into the message.
        reply = address.isValid() ? address.value() : address.error().message();
    }
    QDBusConnection::disconnectFromBus(connectionName);
    if (!reply.startsWith("unix:")) {
        m_error = "the accessibility bus did not start: " + reply;
        return false;
    }
    m_accessibilityBusAddress = reply;
    return true;
}

QList<qint64> AccessibilityBus::runningInGroup() const
{
    QList<qint64> running;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool isProcess = false;
        const qint64 pid = entry.toLongLong(&isProcess);
        if (!isProcess)
            continue;
        QFile stat("/proc/" + entry + "/stat");
        // A process may end between the listing and this open, which just means it no longer runs.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid pgrp ...: the name may hold blanks, so read after its ')'.
        const QByteArray line = stat.readAll();
        // In "812 (my app) S 1 800 ..." the text two characters past the last ')' splits into S,
        // 1, 800, so index 0 is the state and index 2 the group. A zombie has already ended and is
        // not counted.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && fields[2].toLongLong() == m_group && fields[0] != "Z")
            running << pid;
    }
    return running;
}

bool AccessibilityBus::stop()
{
    if (m_group == 0)
        return true;
    // The launcher ends the accessibility bus it started, and the registry leaves with its
    // bus; the session bus goes last, with whatever of its group still runs.
    EndProcess(m_launcher);
    m_sessionBus.stop();
    QList<qint64> left;
    const QDeadlineTimer deadline(5000);
    while (!(left = runningInGroup()).isEmpty() && !deadline.hasExpired())
        QThread::msleep(20);
    if (!left.isEmpty()) {
        QStringList pids;
        for (qint64 pid : left)
            pids << QString::number(pid);
        m_error = "processes of the accessibility bus still run: " + pids.join(' ');
        return false;
    }
    // Cleared only on success: a second stop() then returns at once, while after a failure the
    // group is kept and the next call tries again.
    m_group = 0;
    return true;
}
