#include "application.h"
#include "designed_form.h"
#include "window_suite.h"

#include <QtTest>

#include <windows.h>

// Windows' "Text size" setting reaches programs as the message font of the non-client
// metrics, which Qt takes as the application's font. Set here to 18 pixels (13.5 points at
// 96 dpi) before the application starts, as a user's larger text would be, the windows are
// laid out 18/12 as large as designed; a change while the program runs, broadcast as Windows
// broadcasts it, lays them out anew.

namespace {
constexpr LONG kMessageFontHeight = -18; // pixels: negative is the character height
constexpr qreal kScale = 18.0 / 12;

NONCLIENTMETRICSW NonClientMetrics()
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    return metrics;
}

// Not written to the user's profile: the setting lasts for this session only. With
// `broadcast`, every top-level window is told, as Settings tells them.
void SetNonClientMetrics(NONCLIENTMETRICSW metrics, bool broadcast = false)
{
    SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    if (broadcast)
        SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS,
                            reinterpret_cast<LPARAM>(L"WindowMetrics"), SMTO_ABORTIFHUNG, 2000,
                            nullptr);
}
} // namespace

class TestTextSize : public WindowSuite
{
    Q_OBJECT

public:
    TestTextSize()
        : WindowSuite(Opening::BeforeEachTest, Showing::Exposed)
    {}

private slots:
    void windowsLaidOutForTheMessageFont();
    void changeWhileRunningLaysOutAnew();
};

void TestTextSize::windowsLaidOutForTheMessageFont()
{
    QCOMPARE(QFontInfo(QApplication::font()).pixelSize(), -kMessageFontHeight);

    const DesignedForm<Ui::TfrmMain> designed;
    QCOMPARE(mainWindow().size(), ScaledSize(designed.clientSize(), kScale));
    for (const char* name : {"fseFrekvens", "Button1", "btnExit"})
        QCOMPARE(control<QWidget>(name)->geometry(), ScaledRect(designed.rectOf(name), kScale));
    QCOMPARE(windows().toppPunkt.size(),
             ScaledSize((DesignedForm<Ui::TfrmToppPunkt, QDialog>().clientSize()), kScale));
    QCOMPARE(windows().butterfly.size(),
             ScaledSize((DesignedForm<Ui::TfrmButterfly, QDialog>().clientSize()), kScale));
}

void TestTextSize::changeWhileRunningLaysOutAnew()
{
    const QSize designed = DesignedForm<Ui::TfrmMain>().clientSize();
    QCOMPARE(mainWindow().size(), ScaledSize(designed, kScale));

    NONCLIENTMETRICSW larger = NonClientMetrics();
    larger.lfMessageFont.lfHeight = -15;
    SetNonClientMetrics(larger, true);
    QTRY_COMPARE(mainWindow().size(), ScaledSize(designed, 15.0 / 12));
}

int main(int argc, char** argv)
{
    const NONCLIENTMETRICSW before = NonClientMetrics();
    NONCLIENTMETRICSW larger = before;
    larger.lfMessageFont.lfHeight = kMessageFontHeight;
    SetNonClientMetrics(larger);
    int status = 0;
    {
        // The program's own application object, which follows the desktop's font.
        Application app(argc, argv);
        TestTextSize test;
        status = QTest::qExec(&test, argc, argv);
    }
    SetNonClientMetrics(before);
    return status;
}

#include "tst_text_size.moc"
