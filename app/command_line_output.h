#pragma once

#include <QString>

// Writes the command line's text to standard output, an error to standard error, in the
// program's code page.
void WriteCommandLineText(const QString& text, bool isError);
