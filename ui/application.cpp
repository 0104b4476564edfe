#include "application.h"

#include "platform/platform.h"
#include "translations/qt_translations.h"

#include <QMessageBox>

#include <cstdio>
#include <exception>

namespace {
// Modal, and gone once closed.
void ShowErrorBox(QMessageBox* box)
{
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->exec();
}
} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // The main window's close rule ends the program; hidden detail windows must not keep
    // it alive, nor may closing one of them end it.
    setQuitOnLastWindowClosed(false);
    // Lets desktop shells match the windows to the menu entry and its icon.
    setDesktopFileName(QStringLiteral("no.la8.ButterflyAntenna"));
    // The windows stay laid out left to right (or right to left under -reverse), whatever Qt's
    // catalogue says of its language: their texts are Norwegian, their places fixed.
    setLayoutDirection(layoutDirection());
    InstallQtTranslations(*this);
    FollowDecimalSeparatorChanges(*this);
    FollowDesktopFontChanges(*this);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        reportError(QStringLiteral("Ukjent feil."));
    }
    return false;
}

void Application::reportError(const QString& message)
{
    std::fprintf(stderr, "butterfly-antenna: %s\n", qPrintable(message));
    ShowErrorBox(new QMessageBox(QMessageBox::Critical, applicationDisplayName(), message,
                                 QMessageBox::Ok, activeWindow()));
}

void Application::reportStartupFailure(const std::exception& error)
{
    const QString detail = QString::fromLocal8Bit(error.what());
    std::fprintf(stderr, "butterfly-antenna: cannot start: %s\n", qPrintable(detail));
    auto* box = new QMessageBox(QMessageBox::Critical, applicationDisplayName(),
                                QStringLiteral("Programmet er skadet og kan ikke starte."),
                                QMessageBox::Ok);
    box->setInformativeText(detail);
    ShowErrorBox(box);
}
