#include "program_on_display.h"

#include "xvfb_server.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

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
    return false;
}

bool ProgramOnDisplay::waitUntilHidden(uint32_t window)
{
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        bool viewable = false;
        for (const XDisplay::Window& seen : m_display.clientWindows())
            viewable |= seen.id == window && seen.viewable;
        if (!viewable)
            return true;
        m_process.waitForFinished(5);
    }
    return false;
}

bool ProgramOnDisplay::waitUntilGone(uint32_t window)
{
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        bool exists = false;
        for (const XDisplay::Window& seen : m_display.clientWindows())
            exists |= seen.id == window;
        if (!exists)
            return true;
        m_process.waitForFinished(5);
    }
    return false;
}

bool ProgramOnDisplay::xdotool(const QStringList& arguments)
{
    const QString tool = QStandardPaths::findExecutable("xdotool");
    if (tool.isEmpty())
        return false;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", m_displayName);
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    return process.waitForFinished(10000) && process.exitCode() == 0;
}

bool ProgramOnDisplay::click(QPoint point)
{
    return xdotool(
        {"mousemove", QString::number(point.x()), QString::number(point.y()), "click", "1"});
}

bool ProgramOnDisplay::pressKeys(const QStringList& keys)
{
    return xdotool(QStringList{"key"} << keys);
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
