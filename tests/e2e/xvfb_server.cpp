/*
 * Runs an Xvfb process for a test, with helpers that tie a child process to its parent, read its
 * first line and end it. start() launches the server and turns the number it prints into the
 * display name; stop(), which the destructor calls too, ends it.
 */
#include "xvfb_server.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

#include <sys/prctl.h>

#include <algorithm>
#include <csignal>

void EndWithParent(QProcess& process)
{
    // The modifier runs in the child before exec, so this must be called before the process
    // starts.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

QByteArray ReadFirstLine(QProcess& process, int milliseconds)
{
    QByteArray output;
    const QDeadlineTimer deadline(milliseconds);
    while (!output.contains('\n') && !deadline.hasExpired() &&
           process.state() == QProcess::Running) {
        // Waits at least 1 ms, as the deadline may pass after the check; the line can arrive in
        // pieces.
        process.waitForReadyRead(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
        output += process.readAllStandardOutput();
    }
    // Without a newline, left(-1) is empty, so a number cut short is not taken for a whole one.
    return output.left(output.indexOf('\n')).trimmed();
}

void EndProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    // SIGTERM gets five seconds before SIGKILL.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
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
    // Keeps the server's messages on standard error out of the line that holds the number.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start("Xvfb", {"-displayfd", "1", "-screen", "0",
                             QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
                             "-nolisten", "tcp", "-noreset"});
    if (!m_process.waitForStarted(10000)) {
        m_error = "Xvfb did not start: " + m_process.errorString();
        return false;
    }
    const QByteArray output = ReadFirstLine(m_process, 30000);
    bool ok = false;
    const int number = output.toInt(&ok);
    if (!ok) {
        m_error = "Xvfb named no display: " + QString::fromLocal8Bit(output) +
                  QString::fromLocal8Bit(m_process.readAllStandardError());
        stop();
        return false;
    }
    // "99\n" was trimmed and parsed to 99, giving ":99".
    m_display = QStringLiteral(":%1").arg(number);
    return true;
}

void XvfbServer::stop()
{
    EndProcess(m_process);
}
