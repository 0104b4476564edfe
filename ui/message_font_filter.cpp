#include "message_font_filter.h"

#include <QApplication>
#include <QFont>

#include <windows.h>

namespace {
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
} // namespace

MessageFontFilter::MessageFontFilter(QObject* parent)
    : QObject(parent)
{}

bool MessageFontFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "windows_generic_MSG")
        return false;
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_SETTINGCHANGE || msg->wParam != SPI_SETNONCLIENTMETRICS)
        return false;
    // The broadcast reaches each native window; the font changes once.
    const QFont font = MessageFont();
    if (font != QApplication::font())
        QApplication::setFont(font);
    return false;
}
