/*
 * Turns the process's arguments into one of four outcomes and the words that go with it. The
 * constructor registers help, version and a table of Qt's own options with the parser, parses once
 * and stores the outcome, with an error text if there is one; text() later builds the output from
 * that stored state. Nothing here prints or ends the process, and the values given to Qt's options
 * are accepted but not read. Descriptions are translated as the options are registered, so a
 * translator has to be installed before the object is constructed.
 */
#include "command_line.h"

#include <QCoreApplication>

namespace {

// Names the program in the usage line, the version and errors, even if the executable has been
// renamed.
constexpr char kProgram[] = "butterfly-antenna";

// What Qt's application objects read from the command line. Where Qt describes an option
// itself (in its --help-all), its words are used, so that Qt's own translations apply; the
// context is null where it does not. An option with a value names it.
struct QtOption {
    const char* name;
    const char* context;
    const char* description;
    // Null makes the option a flag. With a value name the parser takes the next argument too, so
    // in "-style Fusion" the word Fusion does not count as a positional argument, which would be
    // refused.
    const char* value;
};

// Apart from help and version, an option that is not in this table is unknown to the parser and
// ends as Outcome::Error. So -display is refused where Q_OS_UNIX is not defined.
constexpr QtOption kQtOptions[] = {
    {"platform", "QGuiApplication",
     "QPA plugin. See QGuiApplication documentation for available options for each plugin.",
     "platformName[:options]"},
    {"platformpluginpath", "QGuiApplication", "Path to the platform plugins.", "path"},
    {"platformtheme", "QGuiApplication", "Platform theme.", "theme"},
    {"plugin", "QGuiApplication", "Additional plugins to load, can be specified multiple times.",
     "plugin"},
    {"qwindowgeometry", "QGuiApplication",
     "Window geometry for the main window, using the X11-syntax, like 100x100+50+50.", "geometry"},
    {"qwindowicon", "QGuiApplication", "Default window icon.", "icon"},
    {"qwindowtitle", "QGuiApplication", "Title of the first window.", "title"},
    {"reverse", "QGuiApplication",
     "Sets the application's layout direction to Qt::RightToLeft (debugging helper).", nullptr},
    {"session", "QGuiApplication", "Restores the application from an earlier session.", "session"},
    {"style", nullptr, "The widget style, such as Fusion.", "style"},
    {"stylesheet", nullptr, "A style sheet for the whole program.", "file"},
    {"widgetcount", nullptr, "Prints the number of widgets left when the program ends.", nullptr},
#if defined(Q_OS_UNIX)
    // The X11 platform's (xcb).
    {"display", "QGuiApplication", "Display name, overrides $DISPLAY.", "display"},
    {"name", "QGuiApplication", "Instance name according to ICCCM 4.1.2.5.", "name"},
    {"nograb", "QGuiApplication", "Disable mouse grabbing (useful in debuggers).", nullptr},
    {"dograb", "QGuiApplication", "Force mouse grabbing (even when running in a debugger).",
     nullptr},
    {"visual", "QGuiApplication", "ID of the X11 Visual to use.", "id"},
    {"geometry", "QGuiApplication", "Alias for --qwindowgeometry.", "geometry"},
    {"icon", "QGuiApplication", "Alias for --qwindowicon.", "icon"},
    {"title", "QGuiApplication", "Alias for --qwindowtitle.", "title"},
#endif
};

QString Translated(const char* context, const char* text)
{
    // translate() gives back the source text when no translation is found, so both branches yield
    // readable English at worst.
    return context ? QCoreApplication::translate(context, text) : QString::fromUtf8(text);
}

} // namespace

CommandLine::CommandLine(const QStringList& arguments)
{
    // As Qt reads its own: -platform is one option, not -p -l -a ….
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.setApplicationDescription(QStringLiteral(
        "Dimensions of a butterfly wire antenna hung as an inverted V, on a drawing of it.\n"
        "The program opens its window and takes no arguments; besides its own options it "
        "takes Qt's."));
    // Kept as named objects because isSet() below asks for these same options. In the long-option
    // mode set above, -help works as well as --help and -h.
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")},
        Translated("QCommandLineParser", "Displays help on commandline options."));
    const QCommandLineOption version(
        {QStringLiteral("v"), QStringLiteral("version")},
        Translated("QCommandLineParser", "Displays version information."));
    m_parser.addOption(help);
    m_parser.addOption(version);
    for (const QtOption& option : kQtOptions) {
        const QString description = Translated(option.context, option.description);
        m_parser.addOption(option.value
                               ? QCommandLineOption(QString::fromLatin1(option.name), description,
                                                    QString::fromLatin1(option.value))
                               : QCommandLineOption(QString::fromLatin1(option.name), description));
    }

    // parse() only reports failure, where process() would print and exit by itself. The order of
    // the tests decides mixed input: "--help extra" is an error, "--help --version" shows the
    // help, and with Qt's options alone the outcome stays at Start.
    if (!m_parser.parse(arguments)) {
        m_outcome = Outcome::Error;
        m_error = m_parser.errorText();
    } else if (!m_parser.positionalArguments().isEmpty()) {
        m_outcome = Outcome::Error;
        // Only the first stray argument is named: "a b" reports 'a'. The isEmpty() test above is
        // what allows constFirst().
        m_error = QStringLiteral("Unexpected argument '%1'.")
                      .arg(m_parser.positionalArguments().constFirst());
    } else if (m_parser.isSet(help)) {
        m_outcome = Outcome::Help;
    } else if (m_parser.isSet(version)) {
        m_outcome = Outcome::Version;
    }
}

QString CommandLine::text() const
{
    // The usage as the program is called, whatever the path it was started by: Qt names it by
    // its application object's first argument, and without one by a placeholder.
    const auto usageLine = [](const QString& program) {
        return Translated("QCommandLineParser", "Usage: %1")
            .arg(program + u' ' + Translated("QCommandLineParser", "[options]"));
    };
    // Has to match the name helpText() uses, placeholder included, or the comparison below finds
    // nothing to replace.
    const QString started = QCoreApplication::instance()
                                ? QCoreApplication::arguments().constFirst()
                                : QStringLiteral("<executable_name>");
    QString usage = m_parser.helpText();
    // Both lines go through the same translation, so the match holds in any language: "Usage:
    // /opt/bin/x [options]" becomes "Usage: butterfly-antenna [options]". If the help starts
    // differently, it stays as Qt wrote it.
    if (const QString line = usageLine(started); usage.startsWith(line))
        usage.replace(0, line.size(), usageLine(QLatin1String(kProgram)));
    switch (m_outcome) {
    case Outcome::Start:
        return {};
    case Outcome::Help:
        return usage;
    case Outcome::Version:
        return QStringLiteral("%1 %2\n").arg(QLatin1String(kProgram),
                                             QStringLiteral(BUTTERFLY_VERSION));
    case Outcome::Error:
        // One arg() call fills all three places in a single pass. m_error can hold what the user
        // typed, and a "%3" in it stays as typed, where chained calls would put the usage there.
        return QStringLiteral("%1: %2\n\n%3").arg(QLatin1String(kProgram), m_error, usage);
    }
    // Each outcome returns above; this covers a value outside the enumeration.
    return {};
}
