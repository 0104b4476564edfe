#include "program_windows.h"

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
