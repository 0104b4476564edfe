#pragma once

#include <QApplication>

#include <exception>

// The application object. An error that escapes an event handler is shown in a standard
// error dialog and the program goes on, instead of ending it.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Start-up could not build the windows: says why on standard error and in a dialog.
    void reportStartupFailure(const std::exception& error);

private:
    void reportError(const QString& message);
};
