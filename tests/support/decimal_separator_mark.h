#pragma once

#include <QString>

// Test rows write numbers with '#' where the decimal separator goes; this puts in `separator`,
// the one of the locale the program under test runs in.
inline QString WithDecimalSeparator(QString text, const QString& separator)
{
    return text.replace(u'#', separator);
}
