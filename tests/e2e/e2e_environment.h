#pragma once

#include "window_manager.h"
#include "x_display.h"
#include "xvfb_server.h"

#include <QSize>
#include <QString>

#include <memory>

// What an end-to-end test runs on: an Xvfb server of its own, a connection to look at it and
// drive it, and, when the test names one, a real window manager on it; the program under test
// (BUTTERFLY_PROGRAM) and xdotool, which types and clicks for the tests, must be there too.
// Everything goes when this object goes.
struct E2eEnvironment {
    XvfbServer server;
    WindowManager manager;
    QString managerName; // empty: none
    std::unique_ptr<XDisplay> display;

    // Starts the server and `managerName`'s manager on it (none when empty). On failure, says
    // why in `fault`: a missing tool among the rest.
    bool start(QSize screenSize, QString& fault, const QString& managerName = {});
    // The manager named by BUTTERFLY_WINDOW_MANAGER, for a test run once per manager.
    static QString managerOfTheRun() { return qEnvironmentVariable("BUTTERFLY_WINDOW_MANAGER"); }
    void stop();

    QString displayName() const { return server.display(); }
};
