#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <windows.h>

// The program's command line on Windows, where it is a GUI program: started with standard
// handles (a console's redirection, a script) it answers on them; started with none, as from
// Explorer's Run box or a shortcut, it shows its answer in a message box, as Qt's own
// command-line parser does. The exit statuses are the same either way. Qt's words in them
// follow the user's UI language: the program carries them.
class TestCommandLineWindows : public QObject
{
    Q_OBJECT

private slots:
    void answersOnStandardHandles_data();
    void answersOnStandardHandles();
    void answersInMessageBoxWithoutHandles_data();
    void answersInMessageBoxWithoutHandles();
};

namespace {

const QString kVersion = QStringLiteral("butterfly-antenna " BUTTERFLY_VERSION);

QString ProgramPath()
{
    return qEnvironmentVariable("BUTTERFLY_PROGRAM");
}

// Wine makes a program's UI language from LC_ALL as it starts, and a program started by
// another takes the starter's: each run of this test, in a locale of its own (see
// tests/windows/CMakeLists.txt), has the rows of that locale.
bool ForThisRun(const char* locale)
{
    return qEnvironmentVariable("LC_ALL") == QLatin1String(locale);
}

struct MessageBoxSeen {
    HWND handle = nullptr;
    DWORD process = 0;
};

BOOL CALLBACK FindMessageBox(HWND window, LPARAM found)
{
    auto* seen = reinterpret_cast<MessageBoxSeen*>(found);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (owner == seen->process && IsWindowVisible(window) &&
        QString::fromWCharArray(className) == QLatin1String("#32770")) {
        seen->handle = window;
        return FALSE;
    }
    return TRUE;
}

// The message box of `process`, once it is shown.
HWND WaitForMessageBox(const QProcess& process, int milliseconds)
{
    MessageBoxSeen seen{nullptr, DWORD(process.processId())};
    const QDeadlineTimer deadline(milliseconds);
    while (!seen.handle && !deadline.hasExpired() && process.state() == QProcess::Running) {
        EnumWindows(FindMessageBox, reinterpret_cast<LPARAM>(&seen));
        if (!seen.handle)
            QThread::msleep(50);
    }
    return seen.handle;
}

QString TextOf(HWND messageBox)
{
    // A message box's text is its static control 0xFFFF.
    wchar_t text[4096] = {};
    GetDlgItemTextW(messageBox, 0xFFFF, text, 4096);
    return QString::fromWCharArray(text);
}

} // namespace

void TestCommandLineWindows::answersOnStandardHandles_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");      // the start of standard output
    QTest::addColumn<QString>("errorOutput"); // and of standard error

    const auto answer = [](const char* locale, const char* name, const QStringList& arguments,
                           int status, const QString& output, const QString& errorOutput) {
        if (ForThisRun(locale))
            QTest::newRow(name) << arguments << status << output << errorOutput;
    };
    answer("en_US.UTF-8", "--version", {"--version"}, 0, kVersion + "\n", "");
    answer("en_US.UTF-8", "--help", {"--help"}, 0, "Usage: butterfly-antenna [options]\n", "");
    answer("en_US.UTF-8", "unknown option: status 2", {"--frequency=7"}, 2, "",
           "butterfly-antenna: Unknown option 'frequency'.\n\nUsage: butterfly-antenna");
    answer("en_US.UTF-8", "X11's -display is no option here", {"-display", ":0"}, 2, "",
           "butterfly-antenna: Unknown option 'display'.");
    answer("en_US.UTF-8", "Qt's -platform beside --version",
           {"-platform", "offscreen", "--version"}, 0, kVersion + "\n", "");
    answer("nb_NO.UTF-8", "--help in Bokmål", {"--help"}, 0, "Bruk: butterfly-antenna [valg]\n",
           "");
    answer("nb_NO.UTF-8", "unknown option in Bokmål", {"--frequency=7"}, 2, "",
           "butterfly-antenna: Ukjent valg «frequency».\n\nBruk: butterfly-antenna [valg]\n");
    answer("nb_NO.UTF-8", "--version as in English", {"--version"}, 0, kVersion + "\n", "");
    answer("nn_NO.UTF-8", "--help in Qt's Nynorsk", {"--help"}, 0,
           "Bruk: butterfly-antenna [val]\n", "");
    answer("de_DE.UTF-8", "unknown option in Qt's German", {"--frequency=7"}, 2, "",
           "butterfly-antenna: Unbekannte Option 'frequency'.\n\n"
           "Aufruf: butterfly-antenna [Optionen]\n");
}

void TestCommandLineWindows::answersOnStandardHandles()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, errorOutput);

    QProcess program;
    program.start(ProgramPath(), arguments);
    QVERIFY2(program.waitForFinished(60000), "the program did not end by itself");
    // Standard output is in text mode: line breaks come as CR LF. The program's code page is
    // UTF-8, which its manifest asks for.
    const QString out = QString::fromUtf8(program.readAllStandardOutput()).remove('\r');
    const QString err = QString::fromUtf8(program.readAllStandardError()).remove('\r');
    // The start as a comparison, which shows where the two part.
    QVERIFY2(!output.isEmpty() || out.isEmpty(), qPrintable(out));
    QCOMPARE(out.left(output.size()), output);
    QVERIFY2(!errorOutput.isEmpty() || err.isEmpty(), qPrintable(err));
    QCOMPARE(err.left(errorOutput.size()), errorOutput);
    if (arguments == QStringList{"--help"}) {
        QVERIFY2(out.contains("--platform <platformName[:options]>"), qPrintable(out));
        QVERIFY2(!out.contains("--display"), qPrintable(out));
    }
    QCOMPARE(program.exitCode(), status);
}

void TestCommandLineWindows::answersInMessageBoxWithoutHandles_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text"); // the start of the message box's text

    const auto answer = [](const char* locale, const char* name, const QStringList& arguments,
                           int status, const QString& text) {
        if (ForThisRun(locale))
            QTest::newRow(name) << arguments << status << text;
    };
    answer("en_US.UTF-8", "--version", {"--version"}, 0, kVersion);
    answer("en_US.UTF-8", "--help", {"--help"}, 0, "Usage: butterfly-antenna [options]");
    answer("en_US.UTF-8", "unknown option: status 2", {"--frequency=7"}, 2,
           "butterfly-antenna: Unknown option 'frequency'.");
    answer("nb_NO.UTF-8", "unknown option in Bokmål", {"--frequency=7"}, 2,
           "butterfly-antenna: Ukjent valg «frequency».\n\nBruk: butterfly-antenna [valg]");
    answer("nn_NO.UTF-8", "--help in Qt's Nynorsk", {"--help"}, 0, "Bruk: butterfly-antenna [val]");
    answer("de_DE.UTF-8", "--help in Qt's German", {"--help"}, 0,
           "Aufruf: butterfly-antenna [Optionen]");
}

void TestCommandLineWindows::answersInMessageBoxWithoutHandles()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, text);

    QProcess program;
    // As Explorer starts a program: no standard handles handed over.
    program.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* start) {
        start->startupInfo->dwFlags &= ~STARTF_USESTDHANDLES;
    });
    program.start(ProgramPath(), arguments);
    QVERIFY2(program.waitForStarted(30000), qPrintable(program.errorString()));
    const HWND messageBox = WaitForMessageBox(program, 60000);
    QVERIFY2(messageBox, "no message box was shown");
    wchar_t title[256] = {};
    GetWindowTextW(messageBox, title, 256);
    QCOMPARE(QString::fromWCharArray(title), QStringLiteral("butterfly-antenna"));
    const QString shown = TextOf(messageBox).remove('\r');
    QVERIFY2(shown.startsWith(text), qPrintable(shown));
    // The program waits for the user's OK, and then ends.
    QVERIFY(program.state() == QProcess::Running);
    PostMessageW(messageBox, WM_COMMAND, IDOK, 0);
    QVERIFY2(program.waitForFinished(30000), "the program did not end after OK");
    QCOMPARE(program.exitCode(), status);
}

QTEST_GUILESS_MAIN(TestCommandLineWindows)
#include "tst_command_line_windows.moc"
