#include "designed_rects.h"
#include "locale_environment.h"
#include "program_on_display.h"
#include "user_session.h"
#include "weston_server.h"
#include "x_display.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>

// The program in a Wayland session, under a weston the test starts and stops itself: which
// platform it runs on, X11 through XWayland or native Wayland, and that on either its detail
// windows open modally and close, and closing the main window ends it with status 0. Weston
// places every window itself, natively and through XWayland alike, so where a window lands is
// not checked here.

namespace {
const QString kMain = QStringLiteral("u_frmMain");
const QSize kClientSize = DesignedClientSize(kMain);
const QSize kScreenSize(1025, 769);
// Centres of the main window's buttons, in its client area.
const QPoint kToppunktetButton = DesignedRect(kMain, "Button1").center();
const QPoint kButterflyButton = DesignedRect(kMain, "Button2").center();
const QPoint kExitButton = DesignedRect(kMain, "btnExit").center();

struct Detail {
    const char* title;
    QPoint button;
    QSize clientSize;
};
const Detail kDetails[] = {
    {"Toppunktet", kToppunktetButton, DesignedClientSize("u_frmToppPunkt")},
    {"Butterfly", kButterflyButton, DesignedClientSize("u_frmButterfly")},
};

enum class Session { XAndWayland, WaylandOnly, DeadXAndWayland };

// A display number on which no X server listens: none has its socket or lock file.
QString unusedXDisplay()
{
    for (int number = 100;; ++number) {
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) &&
            !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            return QStringLiteral(":%1").arg(number);
    }
}
} // namespace

Q_DECLARE_METATYPE(Session)

class TestProgramOnWeston : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void runsOnThePlatformOfItsRule_data();
    void runsOnThePlatformOfItsRule();
    void detailWindowsOpenModallyAndClose_data();
    void detailWindowsOpenModallyAndClose();
    void windowsFollowTheTextSize_data();
    void windowsFollowTheTextSize();

private:
    // `settings` are more environment variables, as NAME=value.
    ProgramOnDisplay* startProgram(Session session, const QString& platform,
                                   const QStringList& arguments = {},
                                   const QStringList& settings = {});
    std::optional<WestonServer::Window> waitForWindow(ProgramOnDisplay* program,
                                                      const QString& title);
    bool waitUntilGone(const QString& id);
    uint32_t xWindowOf(ProgramOnDisplay* program, const QString& title);
    void expectStatusZero(ProgramOnDisplay* program);

    WestonServer m_weston;
    std::unique_ptr<XDisplay> m_xDisplay;
    std::unique_ptr<ProgramOnDisplay> m_running;
};

void TestProgramOnWeston::initTestCase()
{
    QVERIFY2(QFileInfo(qEnvironmentVariable("BUTTERFLY_PROGRAM")).isExecutable(),
             "BUTTERFLY_PROGRAM names no program");
    const QString module = qEnvironmentVariable("WESTON_CONTROL_MODULE");
    QVERIFY2(QFileInfo::exists(module), "WESTON_CONTROL_MODULE names no module");
    QVERIFY2(m_weston.start(kScreenSize, module, true), qPrintable(m_weston.error()));
    // The first X client starts XWayland: this one also looks at it for the tests.
    m_xDisplay = std::make_unique<XDisplay>(m_weston.xDisplay());
    QVERIFY2(m_xDisplay->connected(), qPrintable("cannot connect to XWayland\n" + m_weston.log()));
}

void TestProgramOnWeston::cleanup()
{
    m_running.reset();
}

void TestProgramOnWeston::cleanupTestCase()
{
    m_xDisplay.reset();
    m_weston.stop();
}

// The program as a Wayland session starts it: its runtime directory and displays, no platform
// unless `platform` is not null. Its X11 windows, which weston's window manager frames, are
// looked at on XWayland's display.
ProgramOnDisplay* TestProgramOnWeston::startProgram(Session session, const QString& platform,
                                                    const QStringList& arguments,
                                                    const QStringList& settings)
{
    QProcessEnvironment environment = InLocale(QProcessEnvironment::systemEnvironment(), "C.UTF-8");
    for (const QString& name : environment.keys())
        if (name.startsWith("QT_") || name == "DISPLAY" || name == "WAYLAND_DISPLAY")
            environment.remove(name);
    environment.insert("XDG_SESSION_TYPE", "wayland");
    environment.insert("XDG_RUNTIME_DIR", m_weston.runtimeDirectory());
    environment.insert("WAYLAND_DISPLAY", m_weston.waylandDisplay());
    if (session == Session::XAndWayland)
        environment.insert("DISPLAY", m_weston.xDisplay());
    else if (session == Session::DeadXAndWayland)
        environment.insert("DISPLAY", unusedXDisplay());
    if (!platform.isNull())
        environment.insert("QT_QPA_PLATFORM", platform);
    for (const QString& setting : settings)
        environment.insert(setting.section('=', 0, 0), setting.section('=', 1));

    m_running = std::make_unique<ProgramOnDisplay>(*m_xDisplay, m_weston.xDisplay());
    m_running->start({.environment = environment, .arguments = arguments});
    return m_running.get();
}

// Waits until the compositor shows a window of the program with this title.
std::optional<WestonServer::Window> TestProgramOnWeston::waitForWindow(ProgramOnDisplay* program,
                                                                       const QString& title)
{
    std::optional<WestonServer::Window> shown;
    program->waitWhileRunning(
        [&] {
            for (const WestonServer::Window& window : m_weston.windows()) {
                if (window.pid == program->processId() && window.title == title) {
                    shown = window;
                    return true;
                }
            }
            return false;
        },
        30000);
    return shown;
}

bool TestProgramOnWeston::waitUntilGone(const QString& id)
{
    return QTest::qWaitFor(
        [&] {
            const QList<WestonServer::Window> windows = m_weston.windows();
            return std::none_of(
                windows.begin(), windows.end(),
                [&](const WestonServer::Window& window) { return window.id == id; });
        },
        10000);
}

// The X window of the program with this title on XWayland's display, or 0.
uint32_t TestProgramOnWeston::xWindowOf(ProgramOnDisplay* program, const QString& title)
{
    const std::optional<XDisplay::Window> window = program->window(title);
    return window ? window->id : 0;
}

void TestProgramOnWeston::expectStatusZero(ProgramOnDisplay* program)
{
    QString fault;
    QVERIFY2(program->waitForStatusZero(fault, 10000), qPrintable(fault));
}

void TestProgramOnWeston::runsOnThePlatformOfItsRule_data()
{
    QTest::addColumn<Session>("session");
    QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM; a null string leaves it unset
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("onX11");

    QTest::newRow("X11 offered too, nothing chosen: X11 through XWayland")
        << Session::XAndWayland << QString() << QStringList{} << true;
    QTest::newRow("Wayland alone: native Wayland")
        << Session::WaylandOnly << QString() << QStringList{} << false;
    QTest::newRow("X server not answering: falls back to native Wayland")
        << Session::DeadXAndWayland << QString() << QStringList{} << false;
    QTest::newRow("QT_QPA_PLATFORM empty, which Qt ignores: X11 through XWayland")
        << Session::XAndWayland << QStringLiteral("") << QStringList{} << true;
    QTest::newRow("QT_QPA_PLATFORM=wayland chosen: native Wayland")
        << Session::XAndWayland << "wayland" << QStringList{} << false;
    QTest::newRow("-platform wayland chosen: native Wayland")
        << Session::XAndWayland << QString() << QStringList{"-platform", "wayland"} << false;
    QTest::newRow("--platform wayland chosen: native Wayland")
        << Session::XAndWayland << QString() << QStringList{"--platform", "wayland"} << false;
}

void TestProgramOnWeston::runsOnThePlatformOfItsRule()
{
    QFETCH(Session, session);
    QFETCH(QString, platform);
    QFETCH(QStringList, arguments);
    QFETCH(bool, onX11);

    ProgramOnDisplay* program = startProgram(session, platform, arguments);
    const auto window = waitForWindow(program, kMainWindowTitle);
    QVERIFY2(window, qPrintable("no main window in the compositor: " + program->output()));
    // A native window comes over the program's own Wayland connection; an X11 window over
    // XWayland's, and the program's X window is on XWayland's display.
    if (onX11) {
        QVERIFY2(window->clientPid != program->processId(), "the main window is native");
        QVERIFY2(xWindowOf(program, kMainWindowTitle) != 0, "no main window on XWayland's display");
    } else {
        QCOMPARE(window->clientPid, program->processId());
        QCOMPARE(xWindowOf(program, kMainWindowTitle), 0u);
    }
    QVERIFY(m_weston.requestClose(window->id));
    expectStatusZero(program);
}

void TestProgramOnWeston::detailWindowsOpenModallyAndClose_data()
{
    QTest::addColumn<Session>("session");

    QTest::newRow("X11 through XWayland") << Session::XAndWayland;
    QTest::newRow("native Wayland") << Session::WaylandOnly;
}

// A click on a button opens its detail window at its fixed size; while it is open, clicks on
// the main window's buttons, "Avslutt" among them, do nothing and it stays above the main window;
// its close request closes it and the main window takes clicks again. On XWayland the close
// requests are the X protocol's (WM_DELETE_WINDOW), natively the compositor's.
void TestProgramOnWeston::detailWindowsOpenModallyAndClose()
{
    QFETCH(Session, session);
    const bool onX11 = session == Session::XAndWayland;

    ProgramOnDisplay* program = startProgram(session, QString());
    const auto main = waitForWindow(program, kMainWindowTitle);
    QVERIFY2(main, qPrintable("no main window: " + program->output()));
    // Decorations (weston's for X11 windows, Qt's own natively) are as wide on either side and at
    // the bottom; the title bar takes the rest.
    const QSize decoration = main->area.size() - kClientSize;
    const int side = decoration.width() / 2;
    const QPoint client = main->area.topLeft() + QPoint(side, decoration.height() - side);
    const auto requestClose = [&](const WestonServer::Window& window) {
        if (!onX11)
            return m_weston.requestClose(window.id);
        const uint32_t id = xWindowOf(program, window.title);
        return id != 0 && m_xDisplay->requestClose(id);
    };

    for (const Detail& detail : kDetails) {
        QVERIFY(m_weston.click(client + detail.button));
        const auto opened = waitForWindow(program, detail.title);
        QVERIFY2(
            opened,
            qPrintable(QStringLiteral("a click on \"%1\" opened no window").arg(detail.title)));
        QCOMPARE(opened->area.size() - decoration, detail.clientSize);

        for (const QPoint button : {kToppunktetButton, kButterflyButton, kExitButton})
            QVERIFY(m_weston.click(client + button));
        // Nothing must come of the clicks: time for them to have reached the program.
        QTest::qWait(1000);
        QVERIFY2(program->running(), "\"Avslutt\" ended the program");
        QStringList shown;
        for (const WestonServer::Window& window : m_weston.windows())
            if (window.pid == program->processId())
                shown << window.title;
        QCOMPARE(shown, (QStringList{detail.title, kMainWindowTitle}));

        QVERIFY(requestClose(*opened));
        QVERIFY2(waitUntilGone(opened->id), "the detail window stays after its close request");
    }

    QVERIFY(requestClose(*main));
    expectStatusZero(program);
}

void TestProgramOnWeston::windowsFollowTheTextSize_data()
{
    detailWindowsOpenModallyAndClose_data();
}

// A user's larger text, here Cantarell 11 (14.7 px) chosen in qt6ct as KDE and many Wayland
// desktops set it, lays the windows out 11/9 as large as designed, on either platform. The
// decoration is measured on the program at the design font.
void TestProgramOnWeston::windowsFollowTheTextSize()
{
    QFETCH(Session, session);
    QVERIFY2(QFileInfo::exists("/usr/share/qt6ct/colors/darker.conf"),
             "qt6ct is not installed (Debian package qt6ct)");

    ProgramOnDisplay* program = startProgram(session, QString());
    const auto designed = waitForWindow(program, kMainWindowTitle);
    QVERIFY2(designed, qPrintable("no main window: " + program->output()));
    const QSize decoration = designed->area.size() - kClientSize;
    m_running.reset();
    QVERIFY(waitUntilGone(designed->id));

    QTemporaryDir configHome;
    QVERIFY(QDir().mkpath(configHome.filePath("qt6ct")));
    QFile file(configHome.filePath("qt6ct/qt6ct.conf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write("[Appearance]\nstyle=Fusion\n[Fonts]\n"
                       "general=\"Cantarell,11,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\"\n") > 0);
    file.close();
    program = startProgram(session, QString(), {},
                           {"QT_QPA_PLATFORMTHEME=qt6ct", "XDG_CONFIG_HOME=" + configHome.path()});
    const auto larger = waitForWindow(program, kMainWindowTitle);
    QVERIFY2(larger, qPrintable("no main window: " + program->output()));
    QCOMPARE(larger->area.size() - decoration, ScaledSize(kClientSize, 11.0 / 9));
}

QTEST_GUILESS_MAIN(TestProgramOnWeston)
#include "tst_program_on_weston.moc"
