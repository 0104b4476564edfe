#include "core_text.h"
#include "platform/decimal_setting_reader_windows.h"
#include "platform/platform.h"
#include "window_rules/decimal_separator.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QWidget>

#include <windows.h>

namespace {

DecimalSettingReader g_reader = ReadUserDecimalSetting;

// The message when a native event is the WM_SETTINGCHANGE that Windows broadcasts to every
// top-level window when a setting changes; null for any other.
const MSG* SettingChange(const QByteArray& eventType, void* message)
{
    if (eventType != "windows_generic_MSG")
        return nullptr;
    const auto* msg = static_cast<const MSG*>(message);
    return msg->message == WM_SETTINGCHANGE ? msg : nullptr;
}

// Turns every WM_SETTINGCHANGE that Windows broadcasts into a LocaleChange event for each
// top-level window, which then reads the decimal separator again.
class SettingsChangeFilter : public QObject, public QAbstractNativeEventFilter
{
public:
    using QObject::QObject;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        const MSG* msg = SettingChange(eventType, message);
        if (!msg)
            return false;
        // The broadcast reaches each of the program's native windows; a change is told once, to
        // the window that got it, when that window is one of ours at the top.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->internalWinId() && HWND(window->internalWinId()) == msg->hwnd) {
                QEvent change(QEvent::LocaleChange);
                QCoreApplication::sendEvent(window, &change);
            }
        }
        // Qt and the rest of the system still see the message.
        return false;
    }
};

// The message font as Qt makes the application's font of it: the face at the point size of
// its height at the system's dots per inch.
QFont MessageFont()
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
        return QApplication::font();
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ReleaseDC(nullptr, screen);
    QFont font = QApplication::font();
    font.setFamily(QString::fromWCharArray(metrics.lfMessageFont.lfFaceName));
    font.setPointSizeF(qAbs(metrics.lfMessageFont.lfHeight) * 72.0 / (dpi > 0 ? dpi : 96));
    return font;
}

// Qt reads Windows' message font, which carries the user's text size, only as it starts. When
// the user changes it, Windows broadcasts WM_SETTINGCHANGE for the non-client metrics; this
// filter makes the new font the application's, and Qt tells every window of the change.
class MessageFontFilter : public QObject, public QAbstractNativeEventFilter
{
public:
    using QObject::QObject;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        const MSG* msg = SettingChange(eventType, message);
        if (!msg || msg->wParam != SPI_SETNONCLIENTMETRICS)
            return false;
        // The broadcast reaches each native window; the font changes once.
        const QFont font = MessageFont();
        if (font != QApplication::font())
            QApplication::setFont(font);
        return false;
    }
};

} // namespace

QString ReadUserDecimalSetting()
{
    // LOCALE_SDECIMAL allows up to three characters and the terminating zero.
    wchar_t setting[16] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, setting,
                                       int(std::size(setting)));
    if (length <= 1)
        return {};
    return QString::fromWCharArray(setting, length - 1);
}

void SetDecimalSettingReader(DecimalSettingReader reader)
{
    g_reader = reader ? reader : ReadUserDecimalSetting;
}

char SystemDecimalSeparator()
{
    return DecimalSeparatorOfSetting(CoreText(g_reader()));
}

void FollowDecimalSeparatorChanges(QCoreApplication& application)
{
    // Owned by the application; Qt 6 itself turns WM_SETTINGCHANGE into no LocaleChange.
    application.installNativeEventFilter(new SettingsChangeFilter(&application));
}

void FollowDesktopFontChanges(QCoreApplication& application)
{
    // Owned by the application; Qt 6.4 reads the message font only as it starts.
    application.installNativeEventFilter(new MessageFontFilter(&application));
}

QString QtCatalogFolder()
{
    // Compiled in beside the Bokmål catalogue (ui/translations/qt_translations.cmake).
    return QStringLiteral(":/qt_translations");
}
