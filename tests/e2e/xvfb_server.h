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

    // Starts the server with one screen of `size` and waits until it takes connections.
    // On failure, error() says why: Xvfb missing among the rest.
    bool start(QSize size);
    void stop();
    // Whether the server has ended by itself, waiting for that at most `milliseconds`.
    bool waitForEnd(int milliseconds);

    QString display() const { return m_display; } // ":N"
    QString error() const { return m_error; }

private:
    QProcess m_process;
    QString m_display;
    QString m_error;
};
