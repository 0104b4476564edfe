#include "float_spin_edit.h"
#include "mpfr_reference.h"
#include "platform/platform.h"
#include "test_actions.h"
#include "window_suite.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <mpfr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <random>

// Tens of thousands of seeded random user actions on the two fields of a real main window.
// After every action the labels must show the dimensions of the values the fields report,
// computed by the MPFR reference, and the fields must read their texts as a user reads them.
// A failing run is replayed on fresh windows to find a short sequence that still fails.
//
// Reproduce a run with MONKEY_SEED and MONKEY_EVENTS; replay only some of its actions with
// MONKEY_ONLY=3,17,20 (the numbers the failure report prints).

namespace {

constexpr std::array kFieldNames = {"fseFrekvens", "fseHjorneHoyde"};
// The fields' limits and decimal places as the window defines them.
constexpr std::array kMinimum = {1.0, 0.1};
constexpr std::array kMaximum = {60.0, 10.0};
constexpr std::array kDecimals = {3, 1};
constexpr double kIncrement = 0.1;

// One user action, kept so that a run can be replayed on a fresh window.
struct Action {
    enum Kind {
        Key,        // a key pressed and released in the focused field
        Tab,        // Tab from the frequency field, Shift+Tab from the height field
        Paste,      // text put on the clipboard and pasted with Ctrl+V
        ArrowClick, // a click on the up or down arrow
        ArrowHold,  // an arrow held down past the auto-repeat delay
        FieldClick, // a click (or double click) into a field's text
        Composed,   // text an input method commits: dead keys, the compose key
    };
    Kind kind = Key;
    int field = 0;
    int key = 0; // Qt::Key of a key that types nothing
    Qt::KeyboardModifiers modifiers;
    QString text;         // the character a key types, or what is pasted
    bool up = false;      // arrows
    bool overAll = false; // a paste that first selects the whole text
    int x = 0;            // click position in the field's text
    bool twice = false;   // a double click
    int holdMilliseconds = 0;
};

QString escaped(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f && c != u'\\' && c != u'"')
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out;
}

QString shortened(const QString& text)
{
    constexpr int kShown = 60;
    if (text.size() <= 2 * kShown)
        return '"' + escaped(text) + '"';
    return QStringLiteral("\"%1\"…\"%2\" (%3 characters)")
        .arg(escaped(text.left(kShown)), escaped(text.right(kShown)))
        .arg(text.size());
}

QString keyName(const Action& action)
{
    if (!action.text.isEmpty())
        return shortened(action.text);
    return QKeySequence(action.key | action.modifiers.toInt()).toString();
}

QString describe(const Action& action)
{
    const QString field = QLatin1String(kFieldNames[action.field]);
    switch (action.kind) {
    case Action::Key:
        return field + " key " + keyName(action);
    case Action::Tab:
        return field + (action.field == 0 ? " Tab" : " Shift+Tab");
    case Action::Composed:
        return field + " input method commits " + shortened(action.text);
    case Action::Paste:
        return field + (action.overAll ? " paste over the whole text " : " paste at the caret ") +
               shortened(action.text);
    case Action::ArrowClick:
        return field + (action.up ? " click up arrow" : " click down arrow");
    case Action::ArrowHold:
        return field + QStringLiteral(" hold %1 arrow %2 ms")
                           .arg(action.up ? "up" : "down")
                           .arg(action.holdMilliseconds);
    case Action::FieldClick:
        return field + QStringLiteral(" %1 into the text at x=%2")
                           .arg(action.twice ? "double click" : "click")
                           .arg(action.x);
    }
    return {};
}

// Makes the random actions. What it makes depends on the seed alone, never on the window, so
// that any subset of a run can be replayed; it follows the keyboard focus itself so that keys
// only ever go to a field and Tab never leaves the two fields.
class Monkey
{
public:
    explicit Monkey(unsigned seed)
        : m_random(seed)
    {}

    Action next()
    {
        if (m_focus < 0)
            return fieldClick();
        // Held arrows are rare: each one waits for the auto-repeat in real time.
        const int roll = below(2000);
        if (roll < 1)
            return arrowHold();
        if (roll < 60)
            return tab();
        if (roll < 160)
            return fieldClick();
        if (roll < 300)
            return arrowClick();
        if (roll < 420)
            return paste();
        if (roll < 440)
            return composed();
        return key();
    }

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    template <typename T, size_t N> T oneOf(const std::array<T, N>& items)
    {
        return items[static_cast<size_t>(below(static_cast<int>(N)))];
    }

    Action fieldClick()
    {
        Action action;
        action.kind = Action::FieldClick;
        action.field = below(2);
        action.x = below(40);
        action.twice = below(5) == 0;
        m_focus = action.field;
        return action;
    }

    Action tab()
    {
        Action action;
        action.kind = Action::Tab;
        action.field = m_focus;
        m_focus = 1 - m_focus;
        return action;
    }

    Action arrowClick()
    {
        Action action;
        action.kind = Action::ArrowClick;
        action.field = below(2);
        action.up = below(2) == 0;
        m_focus = action.field; // a click on an arrow focuses the field
        return action;
    }

    Action arrowHold()
    {
        Action action = arrowClick();
        action.kind = Action::ArrowHold;
        action.holdMilliseconds = 600 + below(500);
        return action;
    }

    // What dead keys and the compose key of European keyboards make, and now and then a digit.
    Action composed()
    {
        static const std::array<QString, 12> texts = {
            QStringLiteral("é"), QStringLiteral("ñ"), QStringLiteral("ü"), QStringLiteral("ô"),
            QStringLiteral("`"), QStringLiteral("~"), QStringLiteral("^"), QStringLiteral("¨"),
            QStringLiteral("½"), QStringLiteral("€"), QStringLiteral("5"), QStringLiteral("٣")};
        Action action;
        action.kind = Action::Composed;
        action.field = m_focus;
        action.text = oneOf(texts);
        return action;
    }

    Action paste()
    {
        Action action;
        action.kind = Action::Paste;
        action.field = m_focus;
        action.overAll = below(2) == 0;
        const int size = below(100);
        const int maxLength = size < 2 ? 40000 : size < 12 ? 300 : 12;
        action.text = below(2) == 0 ? numberLike(maxLength) : anything(maxLength);
        return action;
    }

    // Blanks, a sign, digits and separators in the order of a number, not always valid.
    QString numberLike(int maxLength)
    {
        static const QString blanks = QStringLiteral(" \t\n\r\v\f");
        QString text;
        const auto run = [&](const QString& from, int count) {
            for (int i = 0; i < count; ++i)
                text += from[below(static_cast<int>(from.size()))];
        };
        run(blanks, below(3) == 0 ? below(3) : 0);
        run(QStringLiteral("+-"), below(4) == 0 ? 1 : 0);
        run(QStringLiteral("0123456789"), below(std::max(1, maxLength / 2)));
        if (below(3) != 0)
            run(QStringLiteral(".,"), 1 + (below(8) == 0 ? 1 : 0));
        run(QStringLiteral("0123456789"), below(std::max(1, maxLength / 2)));
        run(blanks, below(3) == 0 ? below(3) : 0);
        return text;
    }

    // Any characters, weighted towards those that nearly make a number.
    QString anything(int maxLength)
    {
        static const QString common = QStringLiteral("0123456789012345678,.,.+-+- eExaZ\tøλ");
        static const std::array<char16_t, 22> exotic = {
            0x0000, 0x0001, 0x0008, 0x000a, 0x000d, 0x001b, 0x007f, 0x00a0,
            0x066b, 0x0663, 0x0667, 0x0966, 0xff13, 0xff0e, 0x2212, 0x202f,
            0x2007, 0xfeff, 0xd83d, 0xdc00, 0x200b, 0x3000}; // lone surrogates among them
        const int length = below(maxLength + 1);
        QString text;
        text.reserve(length);
        for (int i = 0; i < length; ++i) {
            if (below(8) == 0)
                text += QChar(oneOf(exotic));
            else
                text += common[below(static_cast<int>(common.size()))];
        }
        return text;
    }

    Action key()
    {
        Action action;
        action.kind = Action::Key;
        action.field = m_focus;
        const int roll = below(100);
        if (roll < 25) { // digits
            action.text = QChar(u'0' + below(10));
        } else if (roll < 33) {
            action.text = QChar(below(2) ? u'.' : u',');
        } else if (roll < 36) {
            action.text = QChar(below(2) ? u'+' : u'-');
        } else if (roll < 40) {
            action.text = QChar(
                oneOf(std::array<char16_t, 8>{u'a', u'e', u'E', u'x', u'Z', u'q', u'm', u'k'}));
        } else if (roll < 42) {
            action.text = QStringLiteral(" ");
        } else if (roll < 45) { // keys of other keyboard layouts
            action.text = QChar(oneOf(std::array<char16_t, 9>{
                0x0663, 0xff13, 0x066b, 0x00f8, 0x03bb, 0x00a0, 0x2212, 0x00bd, 0xd83d}));
        } else if (roll < 55) {
            action.key = Qt::Key_Backspace;
        } else if (roll < 60) {
            action.key = Qt::Key_Delete;
        } else if (roll < 64) {
            action.key = below(2) ? Qt::Key_Home : Qt::Key_End;
            if (below(3) == 0)
                action.modifiers = Qt::ShiftModifier;
        } else if (roll < 70) {
            action.key = below(2) ? Qt::Key_Left : Qt::Key_Right;
            if (below(4) == 0)
                action.modifiers = Qt::ShiftModifier;
        } else if (roll < 73) {
            action.key = oneOf(std::array<int, 3>{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape});
        } else if (roll < 82) {
            action.key = oneOf(std::array<int, 6>{Qt::Key_Z, Qt::Key_X, Qt::Key_C, Qt::Key_V,
                                                  Qt::Key_A, Qt::Key_U});
            action.modifiers = Qt::ControlModifier;
        } else if (roll < 85) {
            action.key = Qt::Key_F1 + below(12);
        } else if (roll < 96) {
            action.key = below(2) ? Qt::Key_Up : Qt::Key_Down;
        } else {
            action.key = below(2) ? Qt::Key_PageUp : Qt::Key_PageDown;
        }
        return action;
    }

    std::mt19937 m_random;
    int m_focus = -1;
};

// The number a field's text holds as a user reads it: blanks around it, an optional sign,
// decimal digits with at most one separator of the locale. MPFR converts it, correctly
// rounded, so that the check shares nothing with the field's own reading.
std::optional<double> numberIn(const QString& text, QChar separator)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    QByteArray number;
    if (begin < end && (text[begin] == u'+' || text[begin] == u'-'))
        number += static_cast<char>(text[begin++].unicode());
    bool digits = false;
    bool point = false;
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            number += static_cast<char>(c.unicode());
            digits = true;
        } else if (c == separator && !point) {
            number += '.';
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    mpfr_t value;
    mpfr_init2(value, 53);
    mpfr_set_str(value, number.constData(), 10, MPFR_RNDN);
    const double result = mpfr_get_d(value, MPFR_RNDN);
    mpfr_clear(value);
    return result;
}

// Follows one field's text as the user sees it change.
class FieldWatch : public QObject
{
public:
    FieldWatch(FloatSpinEdit* field, int index)
        : m_field(field)
        , m_index(index)
        , m_edit(field->findChild<QLineEdit*>())
    {
        m_read = *numberIn(m_edit->text(), QChar(SystemDecimalSeparator()));
        connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
            ++m_textChanges;
            if (const auto number = numberIn(text, QChar(SystemDecimalSeparator())))
                m_read = *number;
        });
        connect(field, &FloatSpinEdit::changed, this, [this] { ++m_changeEvents; });
    }

    // What value() must give now: the last number the text held, within the limits.
    double expectedValue() const
    {
        return std::clamp(m_read, kMinimum[m_index], kMaximum[m_index]);
    }
    int textChanges() const { return m_textChanges; }
    int changeEvents() const { return m_changeEvents; }
    FloatSpinEdit* field() const { return m_field; }
    QLineEdit* edit() const { return m_edit; }

private:
    FloatSpinEdit* m_field;
    int m_index;
    QLineEdit* m_edit;
    double m_read = 0;
    int m_textChanges = 0;
    int m_changeEvents = 0;
};

struct Failure {
    QString kind; // which rule broke, so that shrinking keeps to the same fault
    QString message;
    int position = 0; // in the replayed sequence
};

// The actions applied one by one to fresh windows and every rule checked after each.
class Run
{
public:
    explicit Run(ProgramWindows& windows)
        : m_windows(windows)
    {
        for (int i = 0; i < 2; ++i) {
            auto* field = m_windows.control<FloatSpinEdit>(kFieldNames[static_cast<size_t>(i)]);
            m_watches[static_cast<size_t>(i)] = std::make_unique<FieldWatch>(field, i);
        }
        for (const char* name : kDimensionLabels)
            m_labels << m_windows.control<QLabel>(name);
    }

    // How much the run moved, to tell a run that tried much from one that tried little.
    QString summary() const
    {
        return QStringLiteral("%1 text changes in the frequency field and %2 in the height "
                              "field; the labels showed %3 different texts")
            .arg(m_watches[0]->textChanges())
            .arg(m_watches[1]->textChanges())
            .arg(m_shown.size());
    }

    std::optional<Failure> play(const QList<Action>& actions)
    {
        for (int i = 0; i < actions.size(); ++i) {
            if (auto failure = step(actions[i])) {
                failure->position = i;
                return failure;
            }
            // Let painting and posted events happen now and then, as between a user's keys.
            if (i % 64 == 63)
                QCoreApplication::processEvents();
        }
        return std::nullopt;
    }

private:
    struct Before {
        QString text;
        double value;
    };

    FieldWatch& watch(int field) { return *m_watches[static_cast<size_t>(field)]; }

    std::optional<Failure> step(const Action& action)
    {
        FieldWatch& target = watch(action.field);
        const Before before{target.edit()->text(), target.field()->value()};
        apply(action, target);
        if (auto failure = checkFields(action))
            return failure;
        if (auto failure = checkLabels())
            return failure;
        if (auto failure = checkAction(action, target, before))
            return failure;
        return std::nullopt;
    }

    // Keys go to the focused field. A replay of part of a run may have dropped the click that
    // focused it; then the field is given the focus first, as that click would have.
    void focus(FloatSpinEdit* field)
    {
        QWidget* focused = QApplication::focusWidget();
        if (focused != field && !field->isAncestorOf(focused))
            field->setFocus(Qt::MouseFocusReason);
    }

    void apply(const Action& action, FieldWatch& target)
    {
        FloatSpinEdit* field = target.field();
        switch (action.kind) {
        case Action::Key:
            focus(field);
            if (action.text.isEmpty())
                QTest::keyClick(field, static_cast<Qt::Key>(action.key), action.modifiers);
            else if (action.text[0].unicode() >= 0x20 && action.text[0].unicode() < 0x7f)
                QTest::keyClick(field, static_cast<char>(action.text[0].unicode()));
            else // a character of another keyboard layout
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, action.text,
                                    Qt::NoModifier);
            return;
        case Action::Tab:
            focus(field);
            QTest::keyClick(field, Qt::Key_Tab,
                            action.field == 0 ? Qt::NoModifier : Qt::ShiftModifier);
            return;
        case Action::Paste:
            focus(field);
            QGuiApplication::clipboard()->setText(action.text);
            if (action.overAll) {
                QTest::keyClick(field, Qt::Key_End);
                QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
            }
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            return;
        case Action::ArrowClick:
            ClickArrow(field, action.up);
            return;
        case Action::ArrowHold: {
            const QPoint arrow = ArrowCentre(field, action.up);
            QTest::mousePress(field, Qt::LeftButton, Qt::NoModifier, arrow);
            QTest::qWait(action.holdMilliseconds);
            QTest::mouseRelease(field, Qt::LeftButton, Qt::NoModifier, arrow);
            return;
        }
        case Action::Composed: {
            // As the platform's input context delivers it, to the focused object.
            focus(field);
            QInputMethodEvent event;
            event.setCommitString(action.text);
            QCoreApplication::sendEvent(QGuiApplication::focusObject(), &event);
            return;
        }
        case Action::FieldClick: {
            QLineEdit* edit = target.edit();
            const QPoint at(std::min(action.x, edit->width() - 1), edit->height() / 2);
            if (action.twice)
                QTest::mouseDClick(edit, Qt::LeftButton, Qt::NoModifier, at);
            else
                QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, at);
            return;
        }
        }
    }

    // Each field's value is the number its text holds, or the one it held last, within the
    // limits; and every change of the text raised exactly one change event.
    std::optional<Failure> checkFields(const Action& action)
    {
        for (int i = 0; i < 2; ++i) {
            const FieldWatch& w = watch(i);
            const double value = w.field()->value();
            if (value != w.expectedValue())
                return Failure{"value", QStringLiteral("%1 reports %2 for the text %3, expected %4")
                                            .arg(kFieldNames[static_cast<size_t>(i)])
                                            .arg(value, 0, 'g', 17)
                                            .arg(shortened(w.edit()->text()))
                                            .arg(w.expectedValue(), 0, 'g', 17)};
            if (w.changeEvents() != w.textChanges())
                return Failure{"change event",
                               QStringLiteral("%1: %2 text changes but %3 change events")
                                   .arg(kFieldNames[static_cast<size_t>(i)])
                                   .arg(w.textChanges())
                                   .arg(w.changeEvents())};
        }
        // Tab moves to the other field; everything else leaves the focus on the acted-on one.
        const int expected = action.kind == Action::Tab ? 1 - action.field : action.field;
        FloatSpinEdit* field = watch(expected).field();
        QWidget* focused = QApplication::focusWidget();
        if (focused != field && !field->isAncestorOf(focused))
            return Failure{"focus", QStringLiteral("the keyboard focus is on %1, not on %2")
                                        .arg(focused ? focused->objectName() : "nothing")
                                        .arg(field->objectName())};
        if (!m_windows.main.isVisible() || QApplication::activeModalWidget())
            return Failure{"window", "the window closed or a dialog opened"};
        return std::nullopt;
    }

    // The seven labels show the reference's dimension texts for the values the fields report.
    std::optional<Failure> checkLabels()
    {
        const double frequency = watch(0).field()->value();
        const double height = watch(1).field()->value();
        const char separator = SystemDecimalSeparator();
        m_reference.setFrequency(frequency);
        const QString side = QString::fromStdString(m_reference.sideText(separator));
        const QString feedPoint =
            QString::fromStdString(m_reference.feedPointText(height, separator));
        for (QLabel* label : std::as_const(m_labels)) {
            const QString expected =
                label->objectName() == QLatin1String(kFeedPointLabel) ? feedPoint : side;
            const QString text = label->text();
            m_shown.insert(text);
            if (!IsDimensionText(text) || text != expected)
                return Failure{"labels", QStringLiteral("%1 shows \"%2\", expected \"%3\" for "
                                                        "%4 MHz and %5 m")
                                             .arg(label->objectName(), text, expected)
                                             .arg(frequency, 0, 'g', 17)
                                             .arg(height, 0, 'g', 17)};
        }
        return std::nullopt;
    }

    // What the action itself must have done to the text of its field.
    std::optional<Failure> checkAction(const Action& action, FieldWatch& target,
                                       const Before& before)
    {
        const QString text = target.edit()->text();
        if (leavesTextAlone(action) && text != before.text)
            return Failure{"text changed", QStringLiteral("the text went from %1 to %2")
                                               .arg(shortened(before.text), shortened(text))};
        const bool step = action.kind == Action::ArrowClick ||
                          (action.kind == Action::Key &&
                           (action.key == Qt::Key_Up || action.key == Qt::Key_Down));
        const bool up = action.kind == Action::Key ? action.key == Qt::Key_Up : action.up;
        if (step || action.kind == Action::ArrowHold) {
            // A step rewrites the text with the field's decimal places, near the stepped value.
            const int decimals = kDecimals[static_cast<size_t>(action.field)];
            const QString sep =
                QRegularExpression::escape(QString(QChar(SystemDecimalSeparator())));
            const QRegularExpression written(
                QStringLiteral("^[0-9]+%1[0-9]{%2}$").arg(sep).arg(decimals));
            const auto number = numberIn(text, QChar(SystemDecimalSeparator()));
            const double halfUnit = 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9);
            const double stepped = std::clamp(before.value + (up ? kIncrement : -kIncrement),
                                              kMinimum[static_cast<size_t>(action.field)],
                                              kMaximum[static_cast<size_t>(action.field)]);
            bool near = false;
            if (number && step)
                near = std::abs(*number - stepped) <= halfUnit;
            else if (number) // held: one step or more, all the same way
                near = up ? *number >= stepped - halfUnit : *number <= stepped + halfUnit;
            if (!written.match(text).hasMatch() || !near)
                return Failure{"step", QStringLiteral("from %1 (value %2) the text became %3")
                                           .arg(shortened(before.text))
                                           .arg(before.value, 0, 'g', 17)
                                           .arg(shortened(text))};
        }
        return std::nullopt;
    }

    // Keys and clicks that by the field's rules type nothing and edit nothing.
    static bool leavesTextAlone(const Action& action)
    {
        switch (action.kind) {
        case Action::Tab:
        case Action::FieldClick:
            return true;
        case Action::Key:
        case Action::Composed:
            break;
        default:
            return false;
        }
        switch (action.key) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Up:
        case Qt::Key_Down:
            return false;
        case Qt::Key_Z:
        case Qt::Key_X:
        case Qt::Key_V:
            if (action.modifiers & Qt::ControlModifier)
                return false;
            break;
        default:
            break;
        }
        if (action.modifiers & Qt::ControlModifier)
            return true;
        for (const QChar c : action.text)
            if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u',')
                return false;
        return true;
    }

    ProgramWindows& m_windows;
    std::array<std::unique_ptr<FieldWatch>, 2> m_watches;
    QList<QLabel*> m_labels;
    MpfrReference m_reference;
    QSet<QString> m_shown;
};

unsigned environmentNumber(const char* name, unsigned fallback)
{
    bool ok = false;
    const unsigned value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

} // namespace

class TestMainWindowMonkey : public WindowSuite
{
    Q_OBJECT

public:
    TestMainWindowMonkey()
        : WindowSuite(Opening::ByTheTest, Showing::Active)
    {}

private slots:
    void randomActions();

private:
    std::optional<Failure> replay(const QList<int>& picked, QString* summary = nullptr);
    QList<int> shrink(QList<int> failing, const QString& kind);

    QList<Action> m_actions;
};

std::optional<Failure> TestMainWindowMonkey::replay(const QList<int>& picked, QString* summary)
{
    QList<Action> actions;
    for (const int i : picked)
        actions << m_actions[i];
    QGuiApplication::clipboard()->clear();
    if (!openWindows())
        return Failure{"window", "the window did not become active"};
    Run run(windows());
    auto failure = run.play(actions);
    if (summary)
        *summary = run.summary();
    return failure;
}

// Delta debugging: drops ever smaller chunks of the failing actions while the same kind of
// failure remains, each attempt on a fresh window. Gives up refining after a minute and keeps
// the shortest sequence found by then.
QList<int> TestMainWindowMonkey::shrink(QList<int> failing, const QString& kind)
{
    QElapsedTimer clock;
    clock.start();
    qsizetype chunks = 2;
    while (failing.size() > 1 && clock.elapsed() < 60000) {
        const qsizetype chunk = (failing.size() + chunks - 1) / chunks;
        bool reduced = false;
        for (qsizetype start = 0; start < failing.size() && !reduced; start += chunk) {
            QList<int> candidate = failing;
            candidate.remove(start, std::min(chunk, failing.size() - start));
            const auto failure = replay(candidate);
            if (failure && failure->kind == kind) {
                failing = candidate.first(failure->position + 1);
                chunks = std::max<qsizetype>(chunks - 1, 2);
                reduced = true;
            }
        }
        if (!reduced) {
            if (chunks >= failing.size())
                break;
            chunks = std::min(chunks * 2, failing.size());
        }
    }
    return failing;
}

void TestMainWindowMonkey::randomActions()
{
    const unsigned seed = environmentNumber("MONKEY_SEED", 20260316u);
    const int count = static_cast<int>(environmentNumber("MONKEY_EVENTS", 20000));
    qInfo("MONKEY_SEED=%u MONKEY_EVENTS=%d, decimal separator '%c'", seed, count,
          SystemDecimalSeparator());

    Monkey monkey(seed);
    m_actions.clear();
    for (int i = 0; i < count; ++i)
        m_actions << monkey.next();

    QList<int> picked;
    const QString only = qEnvironmentVariable("MONKEY_ONLY");
    if (only.isEmpty()) {
        for (int i = 0; i < count; ++i)
            picked << i;
    } else {
        for (const QString& number : only.split(u',', Qt::SkipEmptyParts))
            picked << number.trimmed().toInt();
    }

    QElapsedTimer clock;
    clock.start();
    QString summary;
    const auto failure = replay(picked, &summary);
    if (!failure) {
        qInfo("%lld actions played and checked in %lld ms: %s",
              static_cast<long long>(picked.size()), static_cast<long long>(clock.elapsed()),
              qPrintable(summary));
        return;
    }

    const QString first = QStringLiteral("after action #%1 (%2): %3")
                              .arg(picked[failure->position])
                              .arg(describe(m_actions[picked[failure->position]]))
                              .arg(failure->message);
    qWarning("Failed %s", qPrintable(first));
    const QList<int> shortest = shrink(picked.first(failure->position + 1), failure->kind);
    const auto last = replay(shortest);
    QStringList numbers;
    QString report = QStringLiteral("Shortest failing sequence, %1 actions, seed %2:\n")
                         .arg(shortest.size())
                         .arg(seed);
    for (const int i : shortest) {
        numbers << QString::number(i);
        report += QStringLiteral("  #%1 %2\n").arg(i).arg(describe(m_actions[i]));
    }
    report += QStringLiteral("It fails with: %1\nReplay it with MONKEY_SEED=%2 MONKEY_EVENTS=%3 "
                             "MONKEY_ONLY=%4")
                  .arg(last ? last->message : QStringLiteral("(no longer fails)"))
                  .arg(seed)
                  .arg(count)
                  .arg(numbers.join(u','));
    qWarning("%s", qPrintable(report));
    QFAIL(qPrintable(first));
}

QTEST_MAIN(TestMainWindowMonkey)
#include "tst_main_window_monkey.moc"
