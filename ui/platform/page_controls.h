#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class DetailWindow;
class FloatSpinEdit;
class QLabel;
class QPushButton;
class QWidget;

// The main window as a web page shows it with controls of its own: real fields, buttons and
// results that a phone's keyboard types into, that a finger can hit and that a screen reader
// reads and operates. They are views of the window's own controls: what is typed goes into the
// window's fields by the same rules as keys do, the buttons press the window's buttons, and
// the page shows what the window shows (see ConnectPageControls).
struct PageControls {
    struct Field {
        FloatSpinEdit* edit;
        const QLabel* caption;
    };
    QWidget* mainWindow;
    QList<Field> fields;         // in the window's tab order
    QList<QPushButton*> buttons; // in the row's order, left to right
    QList<DetailWindow*> detailWindows;
    // The main window's client area as designed: a page narrower or lower than that with its
    // frame shows its own controls, and the drawing, the top `drawing` of it, across its width.
    QSize designedClient;
    QSize drawing;
    // Lays the window out for the page's screen as it is now, with the page's controls (true)
    // or with its own (false).
    std::function<void(bool)> usePageLayout;
};

// One result as the page shows it: what it measures, and the dimension text.
struct PageResult {
    QString measures;
    QString text;
};
