/*
 * Runs a program as a child process and learns what it does by polling the display's window list
 * until a condition holds or a deadline passes. Waits for something to appear go through
 * waitWhileRunning() and give up when the program ends. Waits for a window to vanish go through
 * waitForWindowState(), which carries on past that end. Windows are matched to the program by
 * process id, so a start must have succeeded first.
 */
#include "program_on_display.h"

#include "child_process.h"
#include "e2e_environment.h"
#include "user_session.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTest>

#include <algorithm>

// Only a reference to the display is kept, so the display must outlive this object.
ProgramOnDisplay::ProgramOnDisplay(XDisplay& display, const QString& displayName, Windows windows)
    : m_display(display)
    , m_displayName(displayName)
    , m_windows(windows)
{}

// Without a manager the program's windows are those directly below the root.
ProgramOnDisplay::ProgramOnDisplay(E2eEnvironment& environment)
    : ProgramOnDisplay(*environment.display, environment.displayName(),
                       environment.managerName.isEmpty() ? Windows::TopLevel : Windows::Clients)
{}

ProgramOnDisplay::~ProgramOnDisplay()
{
    EndProcess(m_process);
}

bool ProgramOnDisplay::start(const Launch& launch)
{
    EndWithParent(m_process);
    m_process.setProcessEnvironment(launch.environment);
    // Merged channels put standard error into output() too; with forwarded ones output() stays
    // empty, and so does the end of waitForStatusZero()'s fault text.
    m_process.setProcessChannelMode(launch.forwardOutput ? QProcess::ForwardedChannels
                                                         : QProcess::MergedChannels);
    m_process.start(launch.program, launch.arguments);
    return m_process.waitForStarted(10000);
}

bool ProgramOnDisplay::start(const QString& locale)
{
    return start(Launch{.environment = userEnvironment(m_displayName, locale)});
}

QList<XDisplay::Window> ProgramOnDisplay::windows()
{
    return m_windows == Windows::TopLevel ? m_display.topLevelWindows() : m_display.clientWindows();
}

bool ProgramOnDisplay::shows(const XDisplay::Window& window, const QString& title) const
{
    // QProcess gives 0 as the process id once the program has ended, so windows it left behind no
    // longer match.
    return window.pid == m_process.processId() && window.title == title && window.viewable;
}

std::optional<XDisplay::Window> ProgramOnDisplay::window(const QString& title)
{
    for (const XDisplay::Window& window : windows())
        if (shows(window, title))
            return window;
    return std::nullopt;
}

bool ProgramOnDisplay::waitWhileRunning(const std::function<bool()>& reached, int milliseconds,
                                        int interval)
{
    const QDeadlineTimer deadline(milliseconds);
    // The deadline is tested before the condition: a wait of 0 milliseconds returns false without
    // calling `reached`.
    while (!deadline.hasExpired() && running()) {
        if (reached())
            return true;
        // The program's end comes as an event too.
        QTest::qWait(interval);
    }
    return false;
}

bool ProgramOnDisplay::waitForWindow(const QString& title, XDisplay::Window& found,
                                     const std::function<bool(const XDisplay::Window&)>& settled,
                                     int milliseconds)
{
    const bool shown = waitWhileRunning(
        [&] {
            for (const XDisplay::Window& window : windows()) {
                if (shows(window, title)) {
                    // Stored before `settled` is asked, so that after a timeout the caller still
                    // has the last matching window; `found` is untouched if none ever matched.
                    found = window;
                    if (!settled || settled(window))
                        return true;
                }
            }
            return false;
        },
        milliseconds);
    if (!shown)
        reportWait("a window titled " + title);
    return shown;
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
    // A file that cannot be opened reads as "-", so the report still comes out when the process is
    // gone; value() then yields empty text for the missing fields.
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray("-");
    };
    const QString process = QStringLiteral("/proc/%1/").arg(m_process.processId());
    // stat: pid (comm) state ... utime stime at fields 14 and 15, in clock ticks.
    const QList<QByteArray> stat = read(process + "stat").split(')').last().split(' ');
    // The program's name may itself contain spaces or parentheses, so the line is cut after its
    // last ')'. What remains begins with a space, which makes index 0 empty and index n field n +
    // 2: 1 is the state (field 3), 12 and 13 are fields 14 and 15.
    qWarning("The program (%s): state %s, waiting in %s, %s+%s ticks of processor time; "
             "load %s",
             running() ? "running" : "ended", stat.value(1).constData(),
             read(process + "wchan").constData(), stat.value(12).constData(),
             stat.value(13).constData(), read("/proc/loadavg").constData());
}

bool ProgramOnDisplay::waitUntilHidden(uint32_t window, int milliseconds)
{
    // A window that no longer exists counts as hidden as well.
    return waitForWindowState(window, milliseconds, [](const XDisplay::Window* seen) {
        return !seen || !seen->viewable;
    });
}

bool ProgramOnDisplay::waitUntilGone(uint32_t window)
{
    // A window that is still listed but not viewable does not count as gone.
    return waitForWindowState(window, 20000, [](const XDisplay::Window* seen) { return !seen; });
}

bool ProgramOnDisplay::waitForWindowState(
    uint32_t window, int milliseconds, const std::function<bool(const XDisplay::Window*)>& reached)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        // The list is held in a variable because `seen` points into it; the pointer given to
        // `reached` is good only during that call.
        const QList<XDisplay::Window> windows = this->windows();
        const auto seen =
            std::find_if(windows.begin(), windows.end(),
                         [&](const XDisplay::Window& candidate) { return candidate.id == window; });
        if (reached(seen == windows.end() ? nullptr : &*seen))
            return true;
        // Pauses for up to 5 ms and notices the program's end, but unlike QTest::qWait() does not
        // run the test's event loop.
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
    // The keys are xdotool's key names: {"Tab", "Return"} becomes "key Tab Return", pressed in
    // that order.
    return m_display.xdotool(QStringList{"key"} << keys);
}

// waitForFinished() also returns false for a process that is not running, so without the check of
// the state an earlier end would be reported as "still runs".
bool ProgramOnDisplay::waitForStatusZero(QString& fault, int milliseconds)
{
    // It may have ended already while a wait for its windows ran.
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(milliseconds)) {
        fault = "the program still runs";
        return false;
    }
    if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0) {
        // The output is filled in last, so that a "%2" within it is not taken for a placeholder.
        // Reading it here empties it for later calls of output().
        fault = QStringLiteral("the program ended with status %1 (%2): %3")
                    .arg(m_process.exitCode())
                    .arg(m_process.exitStatus() == QProcess::NormalExit ? "exit" : "crash")
                    .arg(output());
        return false;
    }
    return true;
}

bool ProgramOnDisplay::closeAndExpectStatusZero(uint32_t window, QString& fault, int milliseconds)
{
    // Success here means only that the request was sent; whether the program obeyed shows in its
    // exit status.
    if (!m_display.requestClose(window)) {
        fault = "the X server refused the close request";
        return false;
    }
    return waitForStatusZero(fault, milliseconds);
}
