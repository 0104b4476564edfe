#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// The real Orca screen reader at its default settings, with speech-dispatcher and espeak-ng
// speaking into no sound device, for a test's own display and accessibility bus. What it says
// is read from its debug file, whose "SPEECH OUTPUT" lines are what a user hears. Everything
// runs under a home of its own; stop(), or this object going, ends all it started, and so does
// the test process ending first.
class OrcaSession
{
public:
    OrcaSession() = default;
    ~OrcaSession();
    OrcaSession(const OrcaSession&) = delete;
    OrcaSession& operator=(const OrcaSession&) = delete;

    // Whether an Orca of this user runs already: Orca refuses to start beside another.
    static bool anotherOrcaRuns();

    // Starts speech-dispatcher and Orca in `locale` (Orca's messages and voice follow it) with
    // `environment`, which names the display and the buses, and waits until Orca has spoken
    // its greeting. On failure, error() says why: a program or module it needs missing among
    // the rest.
    bool start(const QProcessEnvironment& environment, const QString& locale);
    void stop();

    // Everything Orca has spoken since it started, one entry per utterance, oldest first.
    QStringList utterances();
    // What Orca has shown on its braille line since it started, oldest first.
    QStringList brailleLines();
    // The language speech-dispatcher spoke Orca's last utterance in, as "nb-no".
    QString voiceLanguage();
    // Waits until an utterance at index `from` or later satisfies `wanted`; its index, or -1
    // when none does within `milliseconds`.
    int waitFor(const std::function<bool(const QString&)>& wanted, int from, int milliseconds);
    // Waits until Orca has said nothing for `milliseconds`, at most `limit` milliseconds.
    void waitForSilence(int milliseconds, int limit);

    QString debugFile() const;
    // Leaves Orca's home, its debug file in it, in place for a look after a failure.
    void keepFiles() { m_home.setAutoRemove(false); }
    QString error() const { return m_error; }

private:
    // What says that the first program or module it needs is not installed, or empty.
    static QString missingProgram();
    bool startSpeechDispatcher(QProcessEnvironment environment);
    bool startOrca(QProcessEnvironment environment, const QString& locale);
    void readDebugFile();
    QString outputFile() const;

    QTemporaryDir m_home;
    QProcess m_speechDispatcher;
    QProcess m_orca;
    qint64 m_read = 0;
    QByteArray m_partialLine;
    QStringList m_utterances;
    QStringList m_brailleLines;
    QString m_voiceLanguage;
    QString m_error;
};
