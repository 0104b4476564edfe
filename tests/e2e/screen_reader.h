#pragma once

#include <QList>
#include <QRect>
#include <QString>

// What a screen reader reads of the programs on an accessibility bus, through libatspi, the
// AT-SPI client library that Orca reads with. Announcements arrive through the GLib main
// context, which the test's Qt event loop runs.
class ScreenReader
{
public:
    // One object of a program's tree as it is read now.
    struct Object {
        QString id;    // the object's path on the bus, stable while the object lives
        int depth = 0; // 0 for a window
        QString role;
        QString localizedRole; // the program's own name for its role, in the user's language
        QString name;
        QString description;
        bool hasText = false;
        QString text; // what its text interface holds
        bool hasValue = false;
        double value = 0; // what its value interface holds, with its limits and step
        double minimum = 0;
        double maximum = 0;
        double step = 0;
        QRect extents; // on the screen
    };
    // An event the program sent: its AT-SPI type, the object and what it carries as text.
    struct Announcement {
        QString type; // e.g. "object:text-changed:insert"
        QString source;
        QString data;
    };

    ScreenReader() = default;
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // Connects to the accessibility bus at `address` and listens for changes of texts and
    // names. On failure, error() says why.
    bool connect(const QString& address);

    // Every object of every window of the program with process id `pid`, depth first; empty
    // while the program is not on the bus. On failure, error() says why.
    QList<Object> read(qint64 pid);
    // The announcements received until now, oldest first.
    QList<Announcement> announcements();
    void forgetAnnouncements();

    QString error() const { return m_error; }

private:
    bool m_connected = false;
    void* m_listener = nullptr;
    QList<Announcement> m_announcements;
    QString m_error;
};
