/*
 * Writes a bus configuration into the caller's directory, runs dbus-daemon on it as a child
 * process and keeps the address that the daemon prints. The address doubles as the sign that the
 * bus is up, so start() succeeds only once a line has been read. Each failing step leaves its
 * reason in m_error and returns false.
 */
#include "private_session_bus.h"

#include "child_process.h"

#include <QDir>
#include <QFile>

namespace {
// A session bus that lets every client talk to every other and activates no services.
constexpr char kConfiguration[] = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";
} // namespace

PrivateSessionBus::~PrivateSessionBus()
{
    stop();
}

bool PrivateSessionBus::start(const QString& directory)
{
    m_error = MissingProgram("dbus-daemon", "dbus-daemon");
    if (!m_error.isEmpty())
        return false;
    const QString configuration = QDir(directory).filePath("session-bus.conf");
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QString::fromLatin1(kConfiguration).arg(directory).toUtf8()) < 0) {
        m_error = "cannot write " + configuration;
        return false;
    }
    // Closing flushes what QFile has buffered, so the daemon finds the whole configuration when it
    // reads the file.
    file.close();

    RunInProcessGroup(m_process);
    // With --nofork the daemon stays the very process that m_process tracks, so processGroup() and
    // stop() refer to the bus itself.
    m_process.start("dbus-daemon",
                    {"--config-file=" + configuration, "--nofork", "--print-address=1"});
    if (!m_process.waitForStarted(10000)) {
        m_error = "dbus-daemon did not start: " + m_process.errorString();
        return false;
    }
    m_address = QString::fromLocal8Bit(ReadFirstLine(m_process, 30000));
    if (m_address.isEmpty()) {
        m_error = "dbus-daemon gave no address: " +
                  QString::fromLocal8Bit(m_process.readAllStandardError());
        stop();
        return false;
    }
    return true;
}

void PrivateSessionBus::stop()
{
    EndProcess(m_process);
}
