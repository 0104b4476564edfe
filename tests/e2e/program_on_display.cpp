#include "program_on_display.h"

#include "xvfb_server.h"

#include <QDeadlineTimer>
#include <QFile>

#include <algorithm>

ProgramOnDisplay::ProgramOnDisplay(XDisplay& display, const QString& displayName)
    : m_display(display)
    , m_displayName(displayName)
{}

ProgramOnDisplay::~ProgramOnDisplay()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool ProgramOnDisplay::start(const QString& locale)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys())
        if (name == "LANG" || name == "LANGUAGE" || name.startsWith("LC_") ||
            name.startsWith("QT_") || name == "WAYLAND_DISPLAY")
            environment.remove(name);
    environment.insert("LANG", locale);
    environment.insert("LC_ALL", locale);
    environment.insert("DISPLAY", m_displayName);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    EndWithParent(m_process);
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(qEnvironmentVariable("BUTTERFLY_PROGRAM"), {});
    return m_process.waitForStarted(10000);
}

bool ProgramOnDisplay::waitForWindow(const QString& title, XDisplay::Window& found,
                                     const std::function<bool(const XDisplay::Window&)>& settled)
{
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && running()) {
        for (const XDisplay::Window& window : m_display.clientWindows()) {
            if (window.pid == m_process.processId() && window.title == title && window.viewable) {
                found = window;
                if (!settled || settled(window))
                    return true;
            }
        }
        m_process.waitForFinished(5);
    }
    reportWait("a window titled " + title);
    return false;
}

// What a failed wait met, for the test's log: each program window on the display, and where
// the program was (its scheduler state, the kernel function it slept in, the processor time
// it had used) beside the machine's load.
void ProgramOnDisplay::reportWait(const QString& waitedFor)
{
    qWarning("Waited in vain for %s. On the display:", qPrintable(waitedFor));
    for (const XDisplay::Window& window : m_display.clientWindows())
        qWarning("  window 0x%x of process %lld, \"%s\", %s at %d,%d %dx%d", window.id, window.pid,
                 qPrintable(window.title), window.viewable ? "viewable" : "not viewable",
                 window.geometry.x(), window.geometry.y(), window.geometry.width(),
                 window.geometry.height());
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray("-");
    };
    const QString process = QStringLiteral("/proc/%1/").arg(m_process.processId());
    // stat: pid (comm) state ... utime stime at fields 14 and 15, in clock ticks.
    const QList<QByteArray> stat = read(process + "stat").split(')').last().split(' ');
    qWarning("The program (%s): state %s, waiting in %s, %s+%s ticks of processor time; "
             "load %s",
             running() ? "running" : "ended", stat.value(1).constData(),
             read(process + "wchan").constData(), stat.value(12).constData(),
             stat.value(13).constData(), read("/proc/loadavg").constData());
}

bool ProgramOnDisplay::waitUntilHidden(uint32_t window)
{
    return waitForWindowState(
        window, [](const XDisplay::Window* seen) { return !seen || !seen->viewable; });
}

bool ProgramOnDisplay::waitUntilGone(uint32_t window)
{
    return waitForWindowState(window, [](const XDisplay::Window* seen) { return !seen; });
}

bool ProgramOnDisplay::waitForWindowState(
    uint32_t window, const std::function<bool(const XDisplay::Window*)>& reached)
{
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        const QList<XDisplay::Window> windows = m_display.clientWindows();
        const auto seen =
            std::find_if(windows.begin(), windows.end(),
                         [&](const XDisplay::Window& candidate) { return candidate.id == window; });
        if (reached(seen == windows.end() ? nullptr : &*seen))
            return true;
        m_process.waitForFinished(5);
    }
    return false;
}

bool ProgramOnDisplay::click(QPoint point)
{
    return m_display.clickAndType(point, {});
}

bool ProgramOnDisplay::pressKeys(const QStringList& keys)
{
    return m_display.xdotool(QStringList{"key"} << keys);
}

bool ProgramOnDisplay::waitForStatusZero(QString& fault)
{
    if (!m_process.waitForFinished(20000)) {
        fault = "the program still runs";
        return false;
    }
    if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0) {
        fault = QStringLiteral("the program ended with status %1 (%2): %3")
                    .arg(m_process.exitCode())
                    .arg(m_process.exitStatus() == QProcess::NormalExit ? "exit" : "crash")
                    .arg(output());
        return false;
    }
    return true;
}
