#pragma once

#include "private_session_bus.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The accessibility bus of a desktop session, private to a test: a session bus of its own
// (PrivateSessionBus) and, on it, the AT-SPI bus launcher, which starts the accessibility bus
// and its registry. Every process it starts, also those they start in turn, belongs to the
// session bus's process group, which stop() ends; they go with the test process should that
// die first.
class AccessibilityBus
{
public:
    AccessibilityBus() = default;
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    // Starts both buses for the X display `display` and waits until the accessibility bus
    // takes connections. On failure, error() says why: a program it needs missing among the
    // rest.
    bool start(const QString& display);
    // Ends every process it started; false, with error() saying which, when some would not go.
    bool stop();

    // What a program on the display needs in its environment to find the buses.
    QString sessionBusAddress() const { return m_sessionBus.address(); }
    QString runtimeDirectory() const { return m_runtime.path(); }
    // Where a screen reader connects.
    QString accessibilityBusAddress() const { return m_accessibilityBusAddress; }
    QString error() const { return m_error; }

private:
    bool startLauncher(const QString& display);
    QList<qint64> runningInGroup() const;

    QTemporaryDir m_runtime;
    PrivateSessionBus m_sessionBus;
    QProcess m_launcher;
    qint64 m_group = 0;
    QString m_accessibilityBusAddress;
    QString m_error;
};
