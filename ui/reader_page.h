#pragma once

#include <QList>
#include <QString>

// A field of the main window as a screen reader should hear it: its caption and its text.
struct ReaderField {
    QString caption;
    QString value;
};

// What the main window shows, written out for screen readers where the platform gives them
// nothing of Qt's windows: in a web page, as the page's own text, whose results region
// announces new results. On the desktop the windows' own accessibility serves, and this does
// nothing.
void ShowOnReaderPage(const QList<ReaderField>& fields, const QString& results);
