#pragma once

#include <QString>

// Shows the command line's help, version or error as the platform's programs do: on standard
// output (an error on standard error), or, for a Windows GUI program started without a
// console, in a message box, as Qt's own command-line parser does there.
void ShowCommandLineText(const QString& text, bool isError);
