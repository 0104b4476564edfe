#include "user_session.h"

#include <QDeadlineTimer>

QProcessEnvironment userEnvironment(const QString& display, const QString& locale)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys())
        if (name == "LANG" || name == "LANGUAGE" || name.startsWith("LC_") ||
            name.startsWith("QT_") || name.startsWith("QEMU_") || name == "LD_LIBRARY_PATH" ||
            name == "WAYLAND_DISPLAY")
            environment.remove(name);
    if (!locale.isEmpty()) {
        environment.insert("LANG", locale);
        environment.insert("LC_ALL", locale);
    }
    environment.insert("DISPLAY", display);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    return environment;
}

bool waitForMainWindow(XDisplay& display, QProcess& program, int milliseconds,
                       XDisplay::Window& found)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired() && program.state() == QProcess::Running) {
        for (const XDisplay::Window& window : display.topLevelWindows()) {
            if (window.pid == program.processId() && window.title == kMainWindowTitle &&
                window.viewable) {
                found = window;
                return true;
            }
        }
        program.waitForFinished(50);
    }
    return false;
}

QString closeAndExpectStatusZero(XDisplay& display, QProcess& program, uint32_t window,
                                 int milliseconds)
{
    if (!display.requestClose(window))
        return "the X server refused the close request";
    if (!program.waitForFinished(milliseconds))
        return "the program still runs after the close request";
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        return QStringLiteral("the program ended with status %1 (%2): %3")
            .arg(program.exitCode())
            .arg(program.exitStatus() == QProcess::NormalExit ? "exit" : "crash")
            .arg(QString::fromLocal8Bit(program.readAll()));
    return {};
}
