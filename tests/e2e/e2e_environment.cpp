/*
 * Brings up a test's surroundings in order of dependence: required programs are checked, then the
 * X server starts, then the connection opens, and the window manager comes last. The first failure
 * ends the start with its reason in `fault`.
 */
#include "e2e_environment.h"

#include "child_process.h"

#include <QFileInfo>

bool E2eEnvironment::start(QSize screenSize, QString& fault, const QString& managerName)
{
    if (!QFileInfo(qEnvironmentVariable("BUTTERFLY_PROGRAM")).isExecutable()) {
        fault = "BUTTERFLY_PROGRAM names no program";
        return false;
    }
    fault = MissingProgram("xdotool", "xdotool");
    if (!fault.isEmpty())
        return false;
    if (!server.start(screenSize)) {
        fault = server.error();
        return false;
    }
    display = std::make_unique<XDisplay>(server.display());
    if (!display->connected()) {
        fault = "cannot connect to the Xvfb display";
        return false;
    }
    this->managerName = managerName;
    if (!managerName.isEmpty() && !manager.start(managerName, server.display())) {
        fault = manager.error();
        return false;
    }
    return true;
}

void E2eEnvironment::stop()
{
    // The manager and the connection use the server, so they go before it.
    manager.stop();
    display.reset();
    server.stop();
}
