#pragma once

#include "x_display.h"

#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

// One run of the real program on a test's X display, driven as a user drives it: clicks and
// keys as real X input (xdotool), close requests as a window manager or task bar sends them.
// The program is killed when this object goes, should the test end before it does.
class ProgramOnDisplay
{
public:
    ProgramOnDisplay(XDisplay& display, const QString& displayName);
    ~ProgramOnDisplay();
    ProgramOnDisplay(const ProgramOnDisplay&) = delete;
    ProgramOnDisplay& operator=(const ProgramOnDisplay&) = delete;

    // Starts the program named by BUTTERFLY_PROGRAM in `locale`, on the xcb platform.
    bool start(const QString& locale);
    bool running() const { return m_process.state() == QProcess::Running; }

    // Waits until the program shows a window with `title` for which `settled` holds (for
    // instance: placed, framed); false with `found` as last seen when it never does.
    bool waitForWindow(const QString& title, XDisplay::Window& found,
                       const std::function<bool(const XDisplay::Window&)>& settled = {});
    // Waits until the window is no longer viewable.
    bool waitUntilHidden(uint32_t window);
    // Waits until the window no longer exists: Qt lets a closed window's native window go.
    bool waitUntilGone(uint32_t window);

    // Real X input through xdotool, in screen coordinates.
    bool click(QPoint point);
    bool pressKeys(const QStringList& keys);

    // Waits for the program to end; says how it ended if not with status 0.
    bool waitForStatusZero(QString& fault);

    QString output() { return QString::fromLocal8Bit(m_process.readAll()); }

private:
    void reportWait(const QString& waitedFor);
    // Waits until `reached` holds for the window as the display shows it: null once it is gone.
    bool waitForWindowState(uint32_t window,
                            const std::function<bool(const XDisplay::Window*)>& reached);

    XDisplay& m_display;
    QString m_displayName;
    QProcess m_process;
};
