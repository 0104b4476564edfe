#include "accessibility_bus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

namespace {
const QString kLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");

// Puts the child into process group `group` (its own when 0), and ends it with the test: by
// SIGTERM, on which the launcher still ends the accessibility bus it started.
void JoinGroupAndEndWithParent(QProcess& process, qint64 group)
{
    process.setChildProcessModifier([group] {
        ::setpgid(0, static_cast<pid_t>(group));
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
}

// Reads one line from the process's standard output, waiting at most until `deadline`.
QByteArray ReadLine(QProcess& process, const QDeadlineTimer& deadline)
{
    QByteArray output;
    while (!output.contains('\n') && !deadline.hasExpired() &&
           process.state() == QProcess::Running) {
        process.waitForReadyRead(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
        output += process.readAllStandardOutput();
    }
    return output.trimmed();
}
} // namespace

AccessibilityBus::~AccessibilityBus()
{
    stop();
}

QString AccessibilityBus::missingProgram()
{
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
        return "dbus-daemon (Debian package dbus-daemon)";
    if (!QFileInfo(kLauncher).isExecutable())
        return kLauncher + " (Debian package at-spi2-core)";
    return {};
}

bool AccessibilityBus::start(const QString& display)
{
    if (!m_runtime.isValid()) {
        m_error = "no temporary directory for the buses: " + m_runtime.errorString();
        return false;
    }
    return startSessionBus() && startLauncher(display);
}

bool AccessibilityBus::startSessionBus()
{
    // The bus socket lies in a directory of its own, never in a shared one.
    JoinGroupAndEndWithParent(m_sessionBus, m_group);
    m_sessionBus.setProcessChannelMode(QProcess::SeparateChannels);
    m_sessionBus.start("dbus-daemon",
                       {"--session", "--nofork", "--print-address",
                        "--address=unix:path=" + QDir(m_runtime.path()).filePath("session-bus")});
    if (!m_sessionBus.waitForStarted(10000)) {
        m_error = "dbus-daemon did not start: " + m_sessionBus.errorString();
        return false;
    }
    m_group = m_sessionBus.processId();
    m_sessionBusAddress = QString::fromLocal8Bit(ReadLine(m_sessionBus, QDeadlineTimer(30000)));
    if (!m_sessionBusAddress.startsWith("unix:")) {
        m_error = "dbus-daemon named no address: " +
                  QString::fromLocal8Bit(m_sessionBus.readAllStandardError());
        return false;
    }
    return true;
}

bool AccessibilityBus::startLauncher(const QString& display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    environment.insert("DBUS_SESSION_BUS_ADDRESS", m_sessionBusAddress);
    environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
    // No desktop settings daemon is started for the launcher's few settings.
    environment.insert("GSETTINGS_BACKEND", "memory");
    environment.remove("AT_SPI_BUS_ADDRESS");
    m_launcher.setProcessEnvironment(environment);
    JoinGroupAndEndWithParent(m_launcher, m_group);
    m_launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_launcher.start(kLauncher, {"--launch-immediately"});
    if (!m_launcher.waitForStarted(10000)) {
        m_error = "at-spi-bus-launcher did not start: " + m_launcher.errorString();
        return false;
    }

    // The launcher owns its name once the accessibility bus runs. Asking before that would
    // have the session bus start a second launcher of its own.
    const QString connectionName = "accessibility-bus-" + QString::number(m_group);
    QString reply;
    {
        QDBusConnection session =
            QDBusConnection::connectToBus(m_sessionBusAddress, connectionName);
        const QDeadlineTimer deadline(30000);
        while (!session.interface()->isServiceRegistered("org.a11y.Bus") &&
               !deadline.hasExpired() && m_launcher.state() == QProcess::Running)
            QThread::msleep(20);
        const QDBusReply<QString> address = session.call(QDBusMessage::createMethodCall(
            "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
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
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid pgrp ...: the name may hold blanks, so read after its ')'.
        const QByteArray line = stat.readAll();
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
    // bus; the session bus goes last. Whatever of the group still runs then is ended.
    for (QProcess* process : {&m_launcher, &m_sessionBus}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(10000))
            process->kill();
        process->waitForFinished(5000);
    }
    QList<qint64> left = runningInGroup();
    for (int signal : {SIGTERM, SIGKILL}) {
        if (left.isEmpty())
            break;
        ::kill(-static_cast<pid_t>(m_group), signal);
        const QDeadlineTimer deadline(5000);
        while (!(left = runningInGroup()).isEmpty() && !deadline.hasExpired())
            QThread::msleep(20);
    }
    if (!left.isEmpty()) {
        QStringList pids;
        for (qint64 pid : left)
            pids << QString::number(pid);
        m_error = "processes of the accessibility bus still run: " + pids.join(' ');
        return false;
    }
    m_group = 0;
    return true;
}
