#pragma once

#include <QProcess>
#include <QString>

// A D-Bus session bus of a test's own, with no services to start. On X a program that finds
// no session bus has libdbus launch one for the display (dbus-launch), which outlives the
// program and the test; with this one set, nothing is launched and nothing is left behind.
// The bus leads a process group of its own, which the programs of a desktop session built on
// it (AccessibilityBus) join, so that stop() ends them with it.
class PrivateSessionBus
{
public:
    PrivateSessionBus() = default;
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Starts the bus with its socket in `directory`; on failure, error() says why.
    bool start(const QString& directory);
    void stop();

    QString address() const { return m_address; } // for DBUS_SESSION_BUS_ADDRESS
    qint64 processGroup() const { return m_process.processId(); }
    QString error() const { return m_error; }

private:
    QProcess m_process;
    QString m_address;
    QString m_error;
};
