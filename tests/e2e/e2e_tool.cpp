// The end-to-end toolkit for the shell scripts (the packaging test, the Wine session, the
// Windows packages' test, the start-up benchmark): what the C++ tests do through it, as
// commands. The window commands work on $DISPLAY.
//
//   e2e-tool xvfb [--size WxH] [--window-manager NAME]
//       Starts Xvfb on a free display (by -displayfd) and NAME's window manager on it, prints
//       the display (":N") once the screen is managed, and stays until it is asked to end
//       (SIGTERM, SIGINT, SIGHUP, or the end of the process that started it) or the server or
//       the manager ends by itself; then ends them.
//   e2e-tool wait-window [--timeout S] [--pid PID] [--gone] TITLE
//       Waits until a viewable window titled TITLE shows and prints each such window as
//       "ID X Y WIDTH HEIGHT" (ID in hex, its client area on the screen); with --gone, until
//       none shows. Status 2 when process PID ends first, 1 when the time runs out.
//   e2e-tool settled-grab [--timeout S] [--window ID] [--labels] [--quiet MS]
//           [--differs-from PNG | --same-as PNG] FILE
//       Grabs the screen until it has stopped changing and, with --labels, the main window ID
//       shows its seven dimension labels drawn; with --quiet, until the labels have not
//       changed for MS milliseconds; with --differs-from or --same-as, until every label
//       looks different from, or the same as, in the window's earlier grab PNG. Saves the
//       window's client area (the whole screen without --window) as FILE: the last grab, also
//       when the wait fails.
//   e2e-tool wait-end [--timeout S] PID
//       Waits until the process has ended.
//   e2e-tool end PID...
//       Ends the processes: SIGTERM, and SIGKILL when they do not end soon.
//   e2e-tool label-corners
//       Prints the main window's dimension labels as its form places them, one a line:
//       "NAME X Y WIDTH HEIGHT", the box from the corner that holds any dimension text.
//   e2e-tool client-size FORM
//       Prints the client size of the form's window: "WIDTHxHEIGHT".

#include "child_process.h"
#include "designed_rects.h"
#include "dimension_labels_on_screen.h"
#include "window_manager.h"
#include "x_display.h"
#include "xvfb_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>

#include <sys/prctl.h>

#include <csignal>
#include <cstdio>
#include <optional>

namespace {
int Fail(const QString& message)
{
    std::fprintf(stderr, "e2e-tool: %s\n", qPrintable(message));
    return 1;
}

// The value of `--name VALUE` in `arguments`, taken out of them.
std::optional<QString> TakeOption(QStringList& arguments, const QString& name)
{
    const qsizetype at = arguments.indexOf(name);
    if (at < 0 || at + 1 >= arguments.size())
        return std::nullopt;
    const QString value = arguments.at(at + 1);
    arguments.remove(at, 2);
    return value;
}

bool TakeFlag(QStringList& arguments, const QString& name)
{
    return arguments.removeAll(name) > 0;
}

int TakeMilliseconds(QStringList& arguments, int seconds)
{
    return TakeOption(arguments, "--timeout").value_or(QString::number(seconds)).toInt() * 1000;
}

volatile std::sig_atomic_t endRequested = 0;

int ServeDisplay(QStringList arguments)
{
    const QStringList size = TakeOption(arguments, "--size").value_or("1024x768").split('x');
    const std::optional<QString> managerName = TakeOption(arguments, "--window-manager");
    if (size.size() != 2 || !arguments.isEmpty())
        return Fail("usage: e2e-tool xvfb [--size WxH] [--window-manager NAME]");
    // It ends with the script that started it, and its children with it.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, [](int) { endRequested = 1; });

    XvfbServer server;
    if (!server.start(QSize(size.at(0).toInt(), size.at(1).toInt())))
        return Fail(server.error());
    WindowManager manager;
    if (managerName && !manager.start(*managerName, server.display()))
        return Fail(manager.error());
    std::printf("%s\n", qPrintable(server.display()));
    std::fflush(stdout);
    int status = 0;
    while (!endRequested) {
        if (server.waitForEnd(100)) {
            status = Fail("Xvfb ended by itself");
            break;
        }
        if (managerName && manager.waitForEnd(0)) {
            status = Fail(*managerName + " ended by itself");
            break;
        }
    }
    manager.stop();
    server.stop();
    return status;
}

// The viewable windows titled `title`.
QList<XDisplay::Window> Shown(XDisplay& display, const QString& title)
{
    QList<XDisplay::Window> shown;
    for (const XDisplay::Window& window : display.clientWindows())
        if (window.viewable && window.title == title)
            shown << window;
    return shown;
}

void PrintWindow(FILE* to, const XDisplay::Window& window)
{
    std::fprintf(to, "0x%x %d %d %d %d\n", window.id, window.geometry.x(), window.geometry.y(),
                 window.geometry.width(), window.geometry.height());
}

int WaitForWindow(XDisplay& display, QStringList arguments)
{
    const int milliseconds = TakeMilliseconds(arguments, 30);
    const qint64 pid = TakeOption(arguments, "--pid").value_or("0").toLongLong();
    const bool gone = TakeFlag(arguments, "--gone");
    if (arguments.size() != 1)
        return Fail("usage: e2e-tool wait-window [--timeout S] [--pid PID] [--gone] TITLE");
    const QString title = arguments.first();
    QList<XDisplay::Window> shown;
    bool ended = false;
    const bool reached = QTest::qWaitFor(
        [&] {
            shown = Shown(display, title);
            if (shown.isEmpty() == gone)
                return true;
            ended = pid > 0 && WaitUntilEnded(pid, 0);
            return ended;
        },
        milliseconds);
    if (ended) {
        Fail(QStringLiteral("process %1 ended first").arg(pid));
        return 2;
    }
    if (!reached) {
        Fail(QStringLiteral("within %1 s %2 \"%3\"; the display's windows:")
                 .arg(milliseconds / 1000)
                 .arg(gone ? "there was still a window" : "there was no window", title));
        for (const XDisplay::Window& window : display.clientWindows()) {
            std::fprintf(stderr, "  \"%s\" %s ", qPrintable(window.title),
                         window.viewable ? "viewable" : "not viewable");
            PrintWindow(stderr, window);
        }
        return 1;
    }
    for (const XDisplay::Window& window : shown)
        PrintWindow(stdout, window);
    return 0;
}

// Each dimension label's box in a grab of the main window.
QList<QImage> LabelBoxes(const QImage& window)
{
    QList<QImage> boxes;
    for (const LabelCorner& label : LabelCorners())
        boxes << window.copy(QRect(label.corner, kTextBox));
    return boxes;
}

// The names of the labels for which `differs` holds between the two grabs' boxes.
QStringList Labels(const QList<QImage>& boxes, const QList<QImage>& others, bool differs)
{
    QStringList names;
    const QList<LabelCorner> corners = LabelCorners();
    for (qsizetype i = 0; i < corners.size(); ++i)
        if ((boxes.value(i) != others.value(i)) == differs)
            names << corners.at(i).label;
    return names;
}

int SettledGrab(XDisplay& display, QStringList arguments)
{
    const int milliseconds = TakeMilliseconds(arguments, 30);
    const std::optional<QString> window = TakeOption(arguments, "--window");
    const bool labels = TakeFlag(arguments, "--labels");
    const int quiet = TakeOption(arguments, "--quiet").value_or("0").toInt();
    const std::optional<QString> differsFrom = TakeOption(arguments, "--differs-from");
    const std::optional<QString> sameAs = TakeOption(arguments, "--same-as");
    if (arguments.size() != 1 || (differsFrom && sameAs))
        return Fail("usage: e2e-tool settled-grab [--timeout S] [--window ID] [--labels] "
                    "[--quiet MS] [--differs-from PNG | --same-as PNG] FILE");
    QRect area(QPoint(), display.screenSize());
    if (window) {
        bool ok = false;
        const uint32_t id = window->toUInt(&ok, 0);
        std::optional<QRect> geometry;
        for (const XDisplay::Window& seen : display.clientWindows())
            if (ok && seen.id == id)
                geometry = seen.geometry;
        if (!geometry)
            return Fail("no window " + *window);
        area = *geometry;
    }
    const std::optional<QString> earlierFile = differsFrom ? differsFrom : sameAs;
    QList<QImage> earlier;
    if (earlierFile) {
        const QImage image(*earlierFile);
        if (image.isNull())
            return Fail("cannot read " + *earlierFile);
        earlier = LabelBoxes(image);
    }

    QList<QImage> boxes;
    QElapsedTimer unchanged;
    QString fault;
    QImage screen;
    const bool settled = display.waitForSettledScreen(
        screen,
        [&](const QImage& seen) {
            if (labels && !(fault = labelFault(seen, area.topLeft())).isEmpty())
                return false;
            const QList<QImage> now = LabelBoxes(seen.copy(area));
            if (now != boxes || !unchanged.isValid()) {
                boxes = now;
                unchanged.start();
            }
            if (unchanged.elapsed() < quiet) {
                fault = QStringLiteral("the labels kept changing");
                return false;
            }
            if (earlierFile) {
                const QStringList wrong = Labels(boxes, earlier, sameAs.has_value());
                fault = wrong.join(' ') + (sameAs ? " still differ from " : " still look as in ") +
                        *earlierFile;
                return wrong.isEmpty();
            }
            return true;
        },
        milliseconds);
    const QString file = arguments.first();
    if (screen.isNull())
        return Fail("the screen cannot be read");
    if (!screen.copy(area).save(file))
        return Fail("cannot write " + file);
    if (!settled)
        return Fail(QStringLiteral("within %1 s: %2")
                        .arg(milliseconds / 1000)
                        .arg(fault.isEmpty() ? "the screen did not stop changing" : fault));
    return 0;
}

int Usage()
{
    return Fail("usage: e2e-tool xvfb|wait-window|settled-grab|wait-end|end|label-corners|"
                "client-size ARGUMENTS... (see e2e_tool.cpp)");
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty())
        return Usage();
    const QString command = arguments.takeFirst();
    if (command == "xvfb")
        return ServeDisplay(arguments);
    if (command == "end") {
        for (const QString& pid : arguments)
            EndProcess(pid.toLongLong());
        return 0;
    }
    if (command == "wait-end") {
        const int milliseconds = TakeMilliseconds(arguments, 30);
        if (arguments.size() != 1)
            return Fail("usage: e2e-tool wait-end [--timeout S] PID");
        return WaitUntilEnded(arguments.first().toLongLong(), milliseconds)
                   ? 0
                   : Fail("process " + arguments.first() + " still runs");
    }
    if (command == "label-corners") {
        for (const LabelCorner& label : LabelCorners())
            std::printf("%s %d %d %d %d\n", qPrintable(label.label), label.corner.x(),
                        label.corner.y(), kTextBox.width(), kTextBox.height());
        return 0;
    }
    if (command == "client-size" && arguments.size() == 1) {
        const QSize size = DesignedClientSize(arguments.first());
        std::printf("%dx%d\n", size.width(), size.height());
        return 0;
    }
    if (command != "wait-window" && command != "settled-grab")
        return Usage();
    XDisplay display(qEnvironmentVariable("DISPLAY"));
    if (!display.connected())
        return Fail("cannot connect to the display " + qEnvironmentVariable("DISPLAY"));
    return command == "wait-window" ? WaitForWindow(display, arguments)
                                    : SettledGrab(display, arguments);
}
