/*
 * Connects the main window to its detail windows, shows it on request and reads its labels.
 */
#include "program_windows.h"

#include <QLabel>
#include <QtTest>

ProgramWindows::ProgramWindows()
{
    main.setDetailWindows(&toppPunkt, &butterfly);
}

bool ProgramWindows::showActive()
{
    main.show();
    return QTest::qWaitForWindowActive(&main);
}

bool ProgramWindows::showExposed()
{
    main.show();
    return QTest::qWaitForWindowExposed(&main);
}

QStringList ProgramWindows::labelTexts(std::span<const char* const> names) const
{
    QStringList texts;
    // A missing label ends the program in control, so texts and names stay equal in length.
    for (const char* name : names)
        texts << control<QLabel>(name)->text();
    return texts;
}
