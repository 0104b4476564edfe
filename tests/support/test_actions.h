#pragma once

#include <QCoreApplication>
#include <QPoint>
#include <QString>
#include <QTimer>

#include <functional>

class FloatSpinEdit;
class QLabel;
class QWidget;

// Test rows write numbers with '#' where the decimal separator goes; this puts in the one of
// the locale the test runs in.
QString Localized(QString text);

// The middle of the field's up (or down) arrow, in the field's coordinates.
QPoint ArrowCentre(FloatSpinEdit* field, bool up);

// Clicks the field's up (or down) arrow with the mouse.
void ClickArrow(FloatSpinEdit* field, bool up);

// Replaces the field's whole text by typing, as a user would: select all, then type.
void TypeInto(FloatSpinEdit* field, const QString& keys);

// Replaces the field's whole text by pasting `text` through the clipboard and Ctrl+V.
void PasteInto(FloatSpinEdit* field, const QString& text);

// The field's text as shown.
QString TextOf(const FloatSpinEdit* field);

// Whether `text` is a dimension text: digits, the separator, one digit, "m".
bool IsDimensionText(const QString& text);

// A guard that ends an event loop which hangs: after `milliseconds` it runs `action`, by default
// QCoreApplication::exit(99). It ends with the scope that made it, so that it cannot end a later
// test's loop.
class EventLoopGuard
{
public:
    explicit EventLoopGuard(
        int milliseconds, const std::function<void()>& action = [] { QCoreApplication::exit(99); });

private:
    QTimer m_timer;
};
