#pragma once

#include "window_manager.h"
#include "x_display.h"
#include "xvfb_server.h"

#include <QSize>
#include <QString>

#include <memory>

// What an end-to-end test runs on: an Xvfb server of its own and, when the test names one in
// BUTTERFLY_WINDOW_MANAGER, a real window manager on it.
struct E2eEnvironment {
    XvfbServer server;
    WindowManager manager;
    QString managerName; // empty: none
    std::unique_ptr<XDisplay> display;

    // Starts both; on failure says why.
    bool start(QSize screenSize, QString& fault);
};
