/*
 * Runs a speech-dispatcher and an Orca of its own under a temporary home, and learns what Orca
 * says from the debug file it writes. Starting launches speech-dispatcher, waits for its socket,
 * launches Orca and waits for a first utterance. After that, each query reads what the file has
 * gained, sorts the complete lines into utterances, braille lines and the voice language, and
 * answers from what has gathered so far. The waiting functions poll through the same path.
 */
#include "orca_session.h"

#include "child_process.h"
#include "locale_environment.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace {
// Debian's own Python, which has pyatspi; another python3 first on PATH may lack it.
const QString kPython = QStringLiteral("/usr/bin/python3");

// Runs Orca's own script with its debug file line-buffered: Orca opens it block-buffered, so
// what it has spoken would reach the file only in blocks of several kilobytes.
constexpr char kLineBufferedOrca[] = R"(
import builtins, runpy, sys
debug_file = sys.argv[sys.argv.index('--debug-file') + 1]
opened = builtins.open
def open_line_buffered(file, mode='r', *args, **kwargs):
    if file == debug_file and 'w' in mode:
        kwargs['buffering'] = 1
    return opened(file, mode, *args, **kwargs)
builtins.open = open_line_buffered
sys.argv[0] = sys.argv[1]
del sys.argv[1]
runpy.run_path(sys.argv[0], run_name='__main__')
)";

const QString kEspeakNgModule = QStringLiteral("/usr/lib/speech-dispatcher-modules/sd_espeak-ng");

bool CopyTree(const QString& from, const QString& to)
{
    QDirIterator entries(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString source = entries.next();
        const QString target = to + source.mid(from.size());
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

// `mode` chooses between adding to the file (Append) and replacing it (Truncate).
bool WriteFile(const QString& path, const QByteArray& contents, QIODevice::OpenMode mode)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | mode) && file.write(contents) == contents.size();
}

} // namespace

OrcaSession::~OrcaSession()
{
    stop();
}

// Names the first thing missing: each check runs only while those before it found nothing. Empty
// means that all were found.
QString OrcaSession::missingProgram()
{
    QString missing = MissingProgram("orca", "orca");
    if (missing.isEmpty() && !QFileInfo::exists("/usr/lib/python3/dist-packages/pyatspi"))
        missing = "pyatspi is not installed (Debian package python3-pyatspi)";
    if (missing.isEmpty())
        missing = MissingProgram(kPython, "python3");
    if (missing.isEmpty())
        missing = MissingProgram("speech-dispatcher", "speech-dispatcher");
    if (missing.isEmpty())
        missing = MissingProgram(kEspeakNgModule, "speech-dispatcher-espeak-ng");
    return missing;
}

bool OrcaSession::anotherOrcaRuns()
{
    // As Orca looks for one: a process of this user named "orca".
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name("/proc/" + entry + "/comm");
        // A directory without a readable comm file is no process, or one that ended after the
        // listing.
        if (!name.open(QIODevice::ReadOnly) || name.readAll().trimmed() != "orca")
            continue;
        if (QFileInfo("/proc/" + entry).ownerId() == ::getuid())
            return true;
    }
    return false;
}

QString OrcaSession::debugFile() const
{
    return QDir(m_home.path()).filePath("orca-debug.out");
}

QString OrcaSession::outputFile() const
{
    return QDir(m_home.path()).filePath("orca-output.out");
}

bool OrcaSession::start(const QProcessEnvironment& environment, const QString& locale)
{
    m_error = missingProgram();
    if (!m_error.isEmpty())
        return false;
    if (!m_home.isValid()) {
        m_error = "no temporary home for Orca: " + m_home.errorString();
        return false;
    }
    // A user's settings for Orca, speech-dispatcher and libao, fresh for every session.
    QProcessEnvironment own = environment;
    const QString home = m_home.path();
    own.insert("HOME", home);
    own.insert("XDG_CONFIG_HOME", home + "/config");
    own.insert("XDG_DATA_HOME", home + "/data");
    own.insert("XDG_CACHE_HOME", home + "/cache");
    // This must stay the path that startSpeechDispatcher() passes as --socket-path, or Orca would
    // look for the server in the wrong place.
    own.insert("SPEECHD_ADDRESS", "unix_socket:" + home + "/speechd.sock");
    // gettext prefers LANGUAGE to LC_ALL, so an inherited value could override the locale the test
    // asked for. The host and port go too, leaving the socket as the one address.
    own.remove("LANGUAGE");
    own.remove("SPEECHD_HOST");
    own.remove("SPEECHD_PORT");
    if (!startSpeechDispatcher(own) || !startOrca(own, locale))
        return false;
    // Orca speaks "Screen reader on" once it listens.
    if (waitFor([](const QString&) { return true; }, 0, 60000) < 0) {
        // Orca refuses to start beside another Orca of the same user, and says so.
        QFile output(outputFile());
        output.open(QIODevice::ReadOnly);
        m_error = "Orca said nothing after it started (" +
                  QString::fromLocal8Bit(output.readAll()).trimmed() + "); see " + debugFile();
        return false;
    }
    return true;
}

bool OrcaSession::startSpeechDispatcher(QProcessEnvironment environment)
{
    // Without a sound device speech-dispatcher's audio output hangs and Orca stops speaking;
    // libao's null driver takes the sound and drops it.
    const QString home = m_home.path();
    const QString configuration = home + "/speech-dispatcher";
    // The copy comes first because the append extends the copied speechd.conf, which keeps the
    // system's other settings.
    if (!CopyTree("/etc/speech-dispatcher", configuration) ||
        !WriteFile(configuration + "/speechd.conf",
                   "\nAudioOutputMethod \"libao\"\nDefaultModule espeak-ng\n", QIODevice::Append) ||
        !WriteFile(home + "/.libao", "default_driver=null\n", QIODevice::Truncate)) {
        m_error = "cannot write speech-dispatcher's settings into " + home;
        return false;
    }
    // It ends at once in a locale the C library lacks, and needs none: Orca asks for the
    // language of each utterance.
    m_speechDispatcher.setProcessEnvironment(InLocale(environment, "C.UTF-8"));
    m_speechDispatcher.setProcessChannelMode(QProcess::MergedChannels);
    m_speechDispatcher.setStandardOutputFile(home + "/speech-dispatcher.out");
    RunInProcessGroup(m_speechDispatcher);
    const QString socket = home + "/speechd.sock";
    // --run-single keeps the server from detaching, so m_speechDispatcher remains the server's own
    // process and its state can be watched. A timeout of 0 keeps it from ending for want of
    // clients.
    m_speechDispatcher.start("speech-dispatcher",
                             {"--run-single", "--timeout", "0", "--communication-method",
                              "unix_socket", "--socket-path", socket, "--config-dir", configuration,
                              "--log-dir", home, "--pid-file", home + "/speechd.pid"});
    if (!m_speechDispatcher.waitForStarted(10000)) {
        m_error = "speech-dispatcher did not start: " + m_speechDispatcher.errorString();
        return false;
    }
    // A started process does not take connections yet; the socket's appearance is the sign that it
    // does. The loop also stops when the process ends, so an early exit is reported without using
    // up the 30 seconds. waitForFinished() serves as the pause and also keeps the process state
    // current without an event loop.
    const QDeadlineTimer deadline(30000);
    while (!QFileInfo::exists(socket) && !deadline.hasExpired() &&
           m_speechDispatcher.state() == QProcess::Running)
        m_speechDispatcher.waitForFinished(50);
    if (!QFileInfo::exists(socket)) {
        QFile output(home + "/speech-dispatcher.out");
        output.open(QIODevice::ReadOnly);
        m_error = "speech-dispatcher took no connections: " +
                  QString::fromLocal8Bit(output.readAll()).trimmed();
        return false;
    }
    return true;
}

bool OrcaSession::startOrca(QProcessEnvironment environment, const QString& locale)
{
    environment.insert("LANG", locale);
    environment.insert("LC_ALL", locale);
    m_orca.setProcessEnvironment(environment);
    m_orca.setProcessChannelMode(QProcess::MergedChannels);
    m_orca.setStandardOutputFile(outputFile());
    RunInProcessGroup(m_orca);
    // With -c, sys.argv holds "-c", Orca's path, "--debug-file" and the file name. The script
    // moves the path to the front and drops the duplicate, so Orca sees the arguments of a direct
    // run.
    m_orca.start(kPython, {"-c", QString::fromLatin1(kLineBufferedOrca),
                           QStandardPaths::findExecutable("orca"), "--debug-file", debugFile()});
    if (!m_orca.waitForStarted(10000)) {
        m_error = "Orca did not start: " + m_orca.errorString();
        return false;
    }
    return true;
}

void OrcaSession::stop()
{
    // Orca goes first, as it is the client of speech-dispatcher.
    EndProcess(m_orca);
    EndProcess(m_speechDispatcher);
}

// m_read counts the bytes already taken, so a call reads only what was added; a file that cannot
// be opened yet changes nothing. Bytes after the last newline wait in m_partialLine: reading
// "a\nb" handles "a" and keeps "b", and a later "c\n" completes the line "bc".
void OrcaSession::readDebugFile()
{
    QFile file(debugFile());
    if (!file.open(QIODevice::ReadOnly) || !file.seek(m_read))
        return;
    const QByteArray added = file.readAll();
    m_read += added.size();
    m_partialLine += added;
    const qsizetype end = m_partialLine.lastIndexOf('\n');
    if (end < 0)
        return;
    // "12:00:00.000000 - SPEECH OUTPUT: 'text'" and the voice: "{...}", "[{...}]" or "None".
    static const QRegularExpression spoken(
        QStringLiteral("SPEECH OUTPUT: '(.*)'(?: ?(?:\\{.*\\}|\\[.*\\]|None))?$"));
    // "12:00:00.000000 - BRAILLE LINE:  'text'"
    static const QRegularExpression brailled(QStringLiteral("BRAILLE LINE:  '(.*)'$"));
    // "SD rate 2, pitch 10, volume 100, language nb-no": what speech-dispatcher used.
    static const QRegularExpression voiced(QStringLiteral("^\\s*SD rate .*language (\\S+)$"));
    for (const QByteArray& line : m_partialLine.left(end).split('\n')) {
        // Decoding whole lines joins a UTF-8 character that was split between two reads.
        const QString text = QString::fromUtf8(line);
        // The greedy capture keeps apostrophes within the speech: 'it's on' None yields it's on.
        // Repeated utterances are all kept.
        if (const QRegularExpressionMatch match = spoken.match(text); match.hasMatch())
            m_utterances << match.captured(1).trimmed();
        else if (const QRegularExpressionMatch shown = brailled.match(text); shown.hasMatch())
            m_brailleLines << shown.captured(1).trimmed();
        else if (const QRegularExpressionMatch voice = voiced.match(text); voice.hasMatch())
            m_voiceLanguage = voice.captured(1);
    }
    m_partialLine.remove(0, end + 1);
}

QStringList OrcaSession::utterances()
{
    readDebugFile();
    return m_utterances;
}

QStringList OrcaSession::brailleLines()
{
    readDebugFile();
    return m_brailleLines;
}

// Each report replaces the one before, so this is the latest language used, and empty before the
// first report.
QString OrcaSession::voiceLanguage()
{
    readDebugFile();
    return m_voiceLanguage;
}

// Returns the index of the first accepted utterance at or after `from`, or -1. The list only
// grows, so an index stays valid: after a match at 4, a call with 5 searches what follows it.
int OrcaSession::waitFor(const std::function<bool(const QString&)>& wanted, int from,
                         int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    for (;;) {
        const QStringList said = utterances();
        for (int index = from; index < said.size(); ++index)
            if (wanted(said[index]))
                return index;
        // The search comes before this test, so even a wait of 0 ms finds what has already been
        // said.
        if (deadline.hasExpired() || m_orca.state() != QProcess::Running)
            return -1;
        QThread::msleep(50);
    }
}

// Each new utterance restarts the quiet period, while `limit` caps the whole wait. With 500 and
// 5000, an utterance noticed at 300 ms moves the end to about 800 ms, and unbroken speech ends the
// wait at about 5000 ms.
void OrcaSession::waitForSilence(int milliseconds, int limit)
{
    const QDeadlineTimer deadline(limit);
    qsizetype count = utterances().size();
    QDeadlineTimer quiet(milliseconds);
    while (!quiet.hasExpired() && !deadline.hasExpired()) {
        QThread::msleep(50);
        if (const qsizetype now = utterances().size(); now != count) {
            count = now;
            quiet.setRemainingTime(milliseconds);
        }
    }
}
