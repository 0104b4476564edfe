/*
 * Brings up the X server, the connection to it and then the optional window manager, in that order
 * because the later two need the server's display; the first failure ends the start.
 */
#include "e2e_environment.h"

bool E2eEnvironment::start(QSize screenSize, QString& fault)
{
    if (!server.start(screenSize)) {
        fault = server.error();
        return false;
    }
    display = std::make_unique<XDisplay>(server.display());
    if (!display->connected()) {
        fault = "cannot connect to the Xvfb display";
        return false;
    }
    managerName = qEnvironmentVariable("BUTTERFLY_WINDOW_MANAGER");
    if (!managerName.isEmpty() && !manager.start(managerName, server.display())) {
        fault = manager.error();
        return false;
    }
    return true;
}
