#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

// For what Qt reads only as the application starts (the locale, the UI languages): a test runs
// its own program again, in the environment of one row, and the child checks a real window.
struct ChildRun {
    bool passed = false;       // ended in time, normally, with status 0
    QByteArray standardOutput; // what it wrote there
    QString report;            // how it ended and all it wrote, for a failure message
};

// Runs this test program again with `environment`, which tells it to act as the child, and
// waits for it up to a minute.
ChildRun RunThisProgramAgain(const QProcessEnvironment& environment);
