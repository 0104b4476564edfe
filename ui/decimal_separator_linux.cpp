#include "decimal_separator.h"

char SystemDecimalSeparator()
{
    return DecimalSeparatorOf(QLocale::system());
}

// The locale variables cannot change under a running process; nothing to follow.
void FollowDecimalSeparatorChanges(QCoreApplication&) {}
