#pragma once

#include <QProcess>
#include <QSize>
#include <QString>

// A virtual X server of its own for a test, on the first free display number. It goes when
// this object goes, and with the test process should that die first.
class XvfbServer
{
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    static bool installed();

    // Starts the server with one screen of `size` and waits until it takes connections.
    // On failure, error() says why.
    bool start(QSize size);
    void stop();

    QString display() const { return m_display; } // ":N"
    QString error() const { return m_error; }

private:
    QProcess m_process;
    QString m_display;
    QString m_error;
};

// Makes a child process end when the test process ends, whatever way it ends.
void EndWithParent(QProcess& process);

// The first line a child writes to standard output, without its line break; empty when it
// writes none within `milliseconds` or ends first.
QByteArray ReadFirstLine(QProcess& process, int milliseconds);

// Asks a child to end, and kills it when it does not do so soon.
void EndProcess(QProcess& process);
