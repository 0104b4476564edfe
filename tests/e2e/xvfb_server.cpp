#include "xvfb_server.h"

#include "child_process.h"

XvfbServer::~XvfbServer()
{
    stop();
}

bool XvfbServer::start(QSize size)
{
    m_error = MissingProgram("Xvfb", "xvfb");
    if (!m_error.isEmpty())
        return false;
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
    const QByteArray output = ReadFirstLine(m_process, 30000);
    bool ok = false;
    const int number = output.toInt(&ok);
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
    EndProcess(m_process);
}

bool XvfbServer::waitForEnd(int milliseconds)
{
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(milliseconds);
}
