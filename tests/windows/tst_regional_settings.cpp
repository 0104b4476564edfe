#include "float_spin_edit.h"
#include "platform/decimal_setting_reader_windows.h"
#include "platform/platform.h"
#include "test_actions.h"
#include "window_suite.h"

#include <QLabel>
#include <QtTest>

#include <windows.h>

// The decimal separator as Windows users set it: read from their regional settings through
// GetLocaleInfoEx when the program starts, and again when Windows broadcasts WM_SETTINGCHANGE.
class TestRegionalSettings : public WindowSuite
{
    Q_OBJECT

public:
    TestRegionalSettings()
        : WindowSuite(Opening::ByTheTest, Showing::Exposed)
    {}

private slots:
    void initTestCase();
    void cleanup();
    void realSettingOfTheUser();
    void broadcastChangeReachesTheMainWindow();

private:
    QString sideLabel() const { return control<QLabel>("lh1")->text(); }
    QString heightLabel() const { return control<QLabel>(kFeedPointLabel)->text(); }
};

namespace {
QString g_setting;
QString settingOfTheTest()
{
    return g_setting;
}

// As Control Panel tells every program that the regional settings changed.
void broadcastSettingChange()
{
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, LPARAM(L"intl"), SMTO_ABORTIFHUNG,
                        5000, &result);
}
} // namespace

void TestRegionalSettings::initTestCase()
{
    WindowSuite::initTestCase();
    FollowDecimalSeparatorChanges(*QCoreApplication::instance());
}

void TestRegionalSettings::cleanup()
{
    WindowSuite::cleanup();
    SetDecimalSettingReader(nullptr);
}

// The test runs once in a Wine prefix made for nb_NO and once in one for en_US; the stage says
// which separator the prefix's user has.
void TestRegionalSettings::realSettingOfTheUser()
{
    const QByteArray expected = qgetenv("BUTTERFLY_EXPECTED_SEPARATOR");
    QVERIFY2(expected.size() == 1, "BUTTERFLY_EXPECTED_SEPARATOR names no separator");
    QCOMPARE(ReadUserDecimalSetting(), QString::fromLatin1(expected));
    QCOMPARE(SystemDecimalSeparator(), expected.front());

    openWindows();
    QCOMPARE(sideLabel(), QString("13") + QChar(expected.front()) + QString("5m"));
}

void TestRegionalSettings::broadcastChangeReachesTheMainWindow()
{
    g_setting = QStringLiteral(".");
    SetDecimalSettingReader(settingOfTheTest);
    openWindows();
    QCOMPARE(sideLabel(), QString("13.5m"));
    auto* frequency = control<FloatSpinEdit>("fseFrekvens");

    // A setting nobody announced is not seen.
    g_setting = QStringLiteral(",");
    TypeInto(frequency, QStringLiteral("7.1"));
    QCOMPARE(sideLabel(), QString("7.0m"));

    // Announced, it is read again; the labels keep their texts until the next calculation.
    broadcastSettingChange();
    QCOMPARE(sideLabel(), QString("7.0m"));
    QCOMPARE(heightLabel(), QString("8.0m"));
    TypeInto(frequency, QStringLiteral("3,7"));
    QCOMPARE(sideLabel(), QString("13,5m"));
    QCOMPARE(heightLabel(), QString("12,5m"));

    // Windows' longer or unusual settings come down to one ASCII character.
    g_setting = QStringLiteral("\u066B\u066B");
    broadcastSettingChange();
    TypeInto(frequency, QStringLiteral("7,1"));
    QCOMPARE(sideLabel(), QString("7,0m"));
    g_setting = QString();
    broadcastSettingChange();
    TypeInto(frequency, QStringLiteral("3.7"));
    QCOMPARE(sideLabel(), QString("13.5m"));
}

QTEST_MAIN(TestRegionalSettings)
#include "tst_regional_settings.moc"
