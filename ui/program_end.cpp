/*
 * Asks the event loop to return 0; without a running loop the call does nothing.
 */
#include "program_end.h"

#include <QCoreApplication>

void EndProgram()
{
    QCoreApplication::exit(0);
}
