/*
 * Converts the text to the local 8-bit encoding, writes it and flushes the stream.
 */
#include "command_line_output.h"

#include <cstdio>

void WriteCommandLineText(const QString& text, bool isError)
{
    std::FILE* stream = isError ? stderr : stdout;
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}
