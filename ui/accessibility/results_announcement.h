#pragma once

#include <QWidget>

class QLabel;

// Tells a screen reader of new results while the user edits a field. Orca 43 presents no
// change of an object that lacks the focus, and with Qt 6.4 none of a focused field's
// description either (Qt sends the object in place of the new text, which Orca cannot speak);
// it does speak a notification as it comes to show, and shows its text on the braille line.
// So this is a notification that holds the results in a label and is shown anew whenever
// they change. It lies out of sight, without size, where flat review passes it by.
class ResultsAnnouncement : public QWidget
{
    Q_OBJECT

public:
    explicit ResultsAnnouncement(QWidget* parent);

    // Holds `results` from now on and, while the window is shown and they differ from those
    // it held, shows itself anew to announce them.
    void announce(const QString& results);

private:
    QLabel* m_text;
};
