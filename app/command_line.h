#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// The program's command line, read before anything else so that it needs no display: --help
// and --version of its own, and the options that Qt's application objects take (-platform,
// -style, …), which are left to them. Anything else is a usage error.
class CommandLine
{
public:
    // `arguments` as the process got them, the program's name first.
    explicit CommandLine(const QStringList& arguments);

    // Whether the program is to start: the command line held nothing but Qt's options.
    bool startsProgram() const { return m_outcome == Outcome::Start; }
    // Otherwise: the text to show, whether it tells of an error, and the exit status.
    QString text() const;
    bool isError() const { return m_outcome == Outcome::Error; }
    int exitStatus() const { return isError() ? 2 : 0; }

private:
    enum class Outcome { Start, Help, Version, Error };

    QCommandLineParser m_parser;
    Outcome m_outcome = Outcome::Start;
    QString m_error;
};
