/*
 * Runs a headless weston as a child process and drives it over the local socket of the control
 * module that weston loads. start() makes the runtime directory, launches weston, then polls until
 * the control socket accepts a connection and, on request, until the log names the X display.
 * After that windows(), click() and requestClose() each send one line through command(), which
 * blocks until the answer has come or its deadline passes. Before start() has made the runtime
 * directory there is nothing for log() to read from.
 */
#include "weston_server.h"

#include "child_process.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QRegularExpression>

#include <algorithm>

namespace {
const QString kSocketName = QStringLiteral("wayland-test");
const QString kControlName = QStringLiteral("control");
const QString kLogName = QStringLiteral("weston.log");

int remaining(const QDeadlineTimer& deadline)
{
    // An expired deadline still gives 1 ms, and Qt's -1, which would wait without limit, is never
    // passed on.
    return static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1));
}
} // namespace

WestonServer::WestonServer() = default;

WestonServer::~WestonServer()
{
    stop();
}

bool WestonServer::start(QSize size, const QString& controlModule, bool xwayland)
{
    // This also clears the error of an earlier start; an empty string means that nothing is
    // missing.
    m_error = MissingProgram("weston", "weston");
    if (m_error.isEmpty() && xwayland)
        m_error = MissingProgram("Xwayland", "xwayland");
    if (!m_error.isEmpty())
        return false;
    // Wayland sockets live in XDG_RUNTIME_DIR, which must be the user's alone (mode 0700, as
    // QTemporaryDir makes it); a directory of the test's own keeps two test runs apart.
    m_runtime = std::make_unique<QTemporaryDir>();
    if (!m_runtime->isValid()) {
        m_error = "no runtime directory: " + m_runtime->errorString();
        return false;
    }
    m_socket = kSocketName;
    const QString controlPath = m_runtime->filePath(kControlName);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Neither weston nor what it starts should find the display of the session the test runs in.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET"})
        environment.remove(name);
    environment.insert("XDG_RUNTIME_DIR", m_runtime->path());
    environment.insert("WESTON_CONTROL_SOCKET", controlPath);

    QStringList arguments{"--no-config",
                          "--backend=headless-backend.so",
                          "--socket=" + kSocketName,
                          QStringLiteral("--width=%1").arg(size.width()),
                          QStringLiteral("--height=%1").arg(size.height()),
                          "--use-pixman",
                          "--idle-time=0",
                          "--modules=" + controlModule,
                          "--log=" + m_runtime->filePath(kLogName)};
    if (xwayland)
        arguments << "--xwayland";
    EndWithParent(m_process);
    m_process.setProcessEnvironment(environment);
    // Xwayland and the shell's helpers write here; the log file has weston's own account.
    m_process.setStandardOutputFile(m_runtime->filePath("output"));
    m_process.setStandardErrorFile(m_runtime->filePath("output"), QIODevice::Append);
    m_process.start("weston", arguments);
    if (!m_process.waitForStarted(10000)) {
        m_error = "weston did not start: " + m_process.errorString();
        return false;
    }

    // The control module listens once the compositor is set up.
    m_control = std::make_unique<QLocalSocket>();
    // One deadline covers both waits below: if connecting takes 12 s, 18 s are left for XWayland.
    const QDeadlineTimer deadline(30000);
    while (m_control->state() != QLocalSocket::ConnectedState) {
        if (m_process.state() != QProcess::Running || deadline.hasExpired()) {
            m_error = "weston's control module never answered:\n" + log();
            stop();
            return false;
        }
        m_control->connectToServer(controlPath);
        // The wait is a pause between attempts that ends early if weston exits. It also lets
        // QProcess notice the exit, as no event loop runs here to update state().
        if (!m_control->waitForConnected(1000))
            m_process.waitForFinished(50);
    }
    if (xwayland) {
        // XWayland itself starts at the first X client; weston listens for it before that.
        static const QRegularExpression listening(R"(xserver listening on display (:\d+))");
        QRegularExpressionMatch match;
        while (!(match = listening.match(log())).hasMatch()) {
            if (m_process.state() != QProcess::Running || deadline.hasExpired()) {
                m_error = "weston started no XWayland:\n" + log();
                stop();
                return false;
            }
            m_process.waitForFinished(50);
        }
        // The group holds the colon too, so "xserver listening on display :1" gives ":1", ready
        // for DISPLAY.
        m_xDisplay = match.captured(1);
    }
    return true;
}

// The runtime directory stays, so log() can still read the files after weston has ended.
void WestonServer::stop()
{
    m_control.reset();
    EndProcess(m_process);
}

QString WestonServer::log() const
{
    QString text;
    for (const QString& name : {kLogName, QStringLiteral("output")}) {
        QFile file(m_runtime->filePath(name));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromLocal8Bit(file.readAll());
    }
    return text;
}

// An empty list means no connection or no complete answer in time; lines of an unfinished list are
// dropped. With `untilEnd` the closing "end" is part of the result, so two windows give three
// lines.
QStringList WestonServer::command(const QString& line, bool untilEnd)
{
    QStringList answer;
    if (!m_control || m_control->state() != QLocalSocket::ConnectedState)
        return answer;
    m_control->write(line.toUtf8() + '\n');
    m_control->flush();
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        // Lines already buffered are taken first, because waitForReadyRead() waits for new data.
        while (m_control->canReadLine()) {
            answer << QString::fromUtf8(m_control->readLine()).chopped(1);
            if (!untilEnd || answer.last() == "end")
                return answer;
        }
        if (!m_control->waitForReadyRead(remaining(deadline)))
            break;
    }
    return {};
}

QList<WestonServer::Window> WestonServer::windows()
{
    QList<Window> windows;
    for (const QString& line : command("windows", true)) {
        // window ID PID CLIENT_PID X Y WIDTH HEIGHT TITLE
        const QStringList fields = line.split(' ');
        // The closing "end" has a single field and is skipped here.
        if (fields.size() < 8 || fields[0] != "window")
            continue;
        Window window;
        window.id = fields[1];
        window.pid = fields[2].toLongLong();
        window.clientPid = fields[3].toLongLong();
        window.area =
            QRect(fields[4].toInt(), fields[5].toInt(), fields[6].toInt(), fields[7].toInt());
        // A title may contain spaces: "My app" arrives as fields 8 and 9 and is joined again.
        window.title = fields.mid(8).join(' ');
        windows << window;
    }
    return windows;
}

// True means the module has passed on the press and release, not that the program has reacted.
bool WestonServer::click(QPoint position)
{
    return command(QStringLiteral("click %1 %2").arg(position.x()).arg(position.y()), false) ==
           QStringList{"ok"};
}

// `id` goes back exactly as windows() gave it; a window that is gone gets an error line, hence
// false.
bool WestonServer::requestClose(const QString& id)
{
    return command("close " + id, false) == QStringList{"ok"};
}
