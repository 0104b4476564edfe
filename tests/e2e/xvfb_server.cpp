#include "xvfb_server.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

#include <sys/prctl.h>

#include <algorithm>
#include <csignal>

void EndWithParent(QProcess& process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

XvfbServer::~XvfbServer()
{
    stop();
}

bool XvfbServer::installed()
{
    return !QStandardPaths::findExecutable("Xvfb").isEmpty();
}

bool XvfbServer::start(QSize size)
{
    // -displayfd: the server picks a free display number itself and writes it to standard
    // output once it takes connections, so two test runs never race for one number.
    EndWithParent(m_process);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start("Xvfb", {"-displayfd", "1", "-screen", "0",
                             QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
                             "-nolisten", "tcp", "-noreset"});
    if (!m_process.waitForStarted(10000)) {
        m_error = "Xvfb did not start: " + m_process.errorString();
        return false;
    }
    QByteArray output;
    const QDeadlineTimer deadline(30000);
    while (!output.contains('\n') && !deadline.hasExpired() &&
           m_process.state() == QProcess::Running) {
        m_process.waitForReadyRead(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
        output += m_process.readAllStandardOutput();
    }
    bool ok = false;
    const int number = output.trimmed().toInt(&ok);
    if (!ok) {
        m_error = "Xvfb named no display: " + QString::fromLocal8Bit(output) +
                  QString::fromLocal8Bit(m_process.readAllStandardError());
        stop();
        return false;
    }
    m_display = QStringLiteral(":%1").arg(number);
    return true;
}

void XvfbServer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}
