/*
 * Blocks on a second process of the same executable and turns its end and its output into a
 * ChildRun.
 */
#include "child_run.h"

#include <QCoreApplication>
#include <QProcess>

ChildRun RunThisProgramAgain(const QProcessEnvironment& environment)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    ChildRun run;
    const bool finished = child.waitForFinished(60000);
    run.standardOutput = child.readAllStandardOutput();
    run.passed = finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    // Reading standard output above emptied it, so the report reuses the saved bytes, with
    // standard error after them.
    run.report = (finished ? QString() : QStringLiteral("the child did not finish\n")) +
                 QString::fromUtf8(run.standardOutput + child.readAllStandardError());
    return run;
}
