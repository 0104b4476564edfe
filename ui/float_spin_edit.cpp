#include "float_spin_edit.h"

#include "core_text.h"
#include "platform/platform.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace {
// Pure red stands out at least 3:1 from light and dark window colours alike (white, the Windows
// and Fusion greys, a dark #2d2d2d, black), as a control's boundary must; the frame is drawn
// over the field's own, inside it, so that nothing moves.
constexpr QColor kInvalidMarkColour(255, 0, 0);
constexpr int kInvalidMarkWidth = 2;

// The middle button's paste of the selection (X11). A spin box's edit takes no drops.
bool PastesSelection(const QEvent* event)
{
    return event->type() == QEvent::MouseButtonRelease &&
           static_cast<const QMouseEvent*>(event)->button() == Qt::MiddleButton;
}
} // namespace

FloatSpinEdit::FloatSpinEdit(QWidget* parent)
    : QAbstractSpinBox(parent)
{
    m_field->setDecimalSeparator(SystemDecimalSeparator());
    // The base class would otherwise emit its own editing signals and reset the cursor on
    // every keystroke; the text is entirely ours.
    setKeyboardTracking(false);
    connect(lineEdit(), &QLineEdit::textChanged, this, &FloatSpinEdit::onTextChanged);
    lineEdit()->installEventFilter(this);
}

void FloatSpinEdit::setValue(double value)
{
    rewriteText(textFor(value));
}

void FloatSpinEdit::useField(NumberField& field)
{
    field = *m_field;
    m_field = &field;
}

void FloatSpinEdit::setDecimalSeparator(char separator)
{
    m_field->setDecimalSeparator(separator);
    readText();
}

void FloatSpinEdit::stepBy(int steps)
{
    if (const auto text = m_field->steppedText(steps, CoreText(lineEdit()->text())))
        rewriteText(QString::fromStdString(*text));
}

// Like a native edit given new text: the caret at the start, so that a number wider than the
// field shows its leading digits.
void FloatSpinEdit::rewriteText(const QString& text)
{
    lineEdit()->setText(text);
    lineEdit()->setCursorPosition(0);
}

QValidator::State FloatSpinEdit::validate(QString&, int&) const
{
    // Any text may stand, including pasted text that is no number.
    return QValidator::Acceptable;
}

void FloatSpinEdit::fixup(QString&) const {}

bool FloatSpinEdit::event(QEvent* event)
{
    // Characters composed with dead keys, the compose key or an input method arrive here
    // rather than as key presses; they pass the same filter as typed ones.
    if (event->type() == QEvent::InputMethod) {
        auto* input = static_cast<QInputMethodEvent*>(event);
        const QString kept = typedText(input->commitString());
        if (kept != input->commitString()) {
            QInputMethodEvent filtered(input->preeditString(), input->attributes());
            filtered.setCommitString(kept, input->replacementStart(), input->replacementLength());
            const bool handled = QAbstractSpinBox::event(&filtered);
            event->setAccepted(filtered.isAccepted());
            return handled;
        }
    }
    return QAbstractSpinBox::event(event);
}

bool FloatSpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit()) {
        if (PastesSelection(event) && m_change == TextChange::Typed) {
            // The edit handles it here, while the change is known to be an insertion.
            const QScopedValueRollback<TextChange> inserting(m_change, TextChange::Inserted);
            static_cast<QObject*>(lineEdit())->event(event);
            return true;
        }
        // The edit's context menu is a child of its own, still being made when it is added;
        // it is watched until it shows.
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType())
                child->installEventFilter(this);
        }
    } else if (event->type() == QEvent::Show) {
        watched->removeEventFilter(this);
        if (auto* menu = qobject_cast<QMenu*>(watched))
            takeOverMenuPaste(menu);
    }
    return QAbstractSpinBox::eventFilter(watched, event);
}

// The edit's standard menu, as it shows with every action in place: its paste action, known by
// the text Qt gives it, loses its connection to the edit and goes through pasteFromMenu()
// instead. (In the Windows build no connection to &QLineEdit::paste is found to take away.)
void FloatSpinEdit::takeOverMenuPaste(QMenu* menu)
{
    const QString pasteName = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(pasteName) &&
            disconnect(action, &QAction::triggered, lineEdit(), nullptr))
            connect(action, &QAction::triggered, this, &FloatSpinEdit::pasteFromMenu);
    }
}

void FloatSpinEdit::pasteFromMenu()
{
    const QScopedValueRollback<TextChange> inserting(m_change, TextChange::Inserted);
    lineEdit()->paste();
}

void FloatSpinEdit::focusOutEvent(QFocusEvent* event)
{
    QAbstractSpinBox::focusOutEvent(event);
    // The field's own context menu takes the focus while it is open: the user is still here.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    m_field->focusLeft();
    showMark();
}

void FloatSpinEdit::paintEvent(QPaintEvent* event)
{
    QAbstractSpinBox::paintEvent(event);
    if (!m_markShown)
        return;
    QPainter painter(this);
    const int inset = kInvalidMarkWidth / 2;
    painter.setPen(QPen(kInvalidMarkColour, kInvalidMarkWidth));
    painter.drawRect(rect().adjusted(inset, inset, -inset, -inset));
}

// Shows the field's answer.
void FloatSpinEdit::showMark()
{
    const bool marked = m_field->marksInvalid();
    if (marked == m_markShown)
        return;
    m_markShown = marked;
    update();
    emit markChanged();
}

QAbstractSpinBox::StepEnabled FloatSpinEdit::stepEnabled() const
{
    // At a limit the arrows still work; the step just changes nothing.
    return StepUpEnabled | StepDownEnabled;
}

void FloatSpinEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Swallowed so that they reach neither the field nor the window around it.
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Insert:
        QAbstractSpinBox::keyPressEvent(event);
        return;
    default:
        break;
    }
    if (event->matches(QKeySequence::Paste)) {
        const QScopedValueRollback<TextChange> inserting(m_change, TextChange::Inserted);
        QAbstractSpinBox::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut) ||
        event->matches(QKeySequence::Undo)) {
        QAbstractSpinBox::keyPressEvent(event);
        return;
    }
    if (event->text().isEmpty()) {
        // Keys that type nothing (function keys, modifiers alone) go their usual way.
        QAbstractSpinBox::keyPressEvent(event);
        return;
    }
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    const QString typed = command ? QString() : typedText(event->text());
    if (typed.isEmpty()) {
        event->accept();
        return;
    }
    QKeyEvent filtered(event->type(), event->key(), event->modifiers(), typed,
                       event->isAutoRepeat(), static_cast<ushort>(event->count()));
    QAbstractSpinBox::keyPressEvent(&filtered);
    event->setAccepted(filtered.isAccepted());
}

void FloatSpinEdit::readText()
{
    m_field->readText(CoreText(lineEdit()->text()));
    showMark();
}

void FloatSpinEdit::onTextChanged()
{
    m_field->textChanged(CoreText(lineEdit()->text()), m_change);
    showMark();
    emit changed();
}

QString FloatSpinEdit::textFor(double value) const
{
    return QString::fromStdString(m_field->textFor(value));
}

QSize FloatSpinEdit::textRoom() const
{
    // QLineEdit keeps 2 px left and right and 1 px above and below its text, fixed.
    constexpr int horizontalMargin = 2;
    constexpr int verticalMargin = 1;
    constexpr int caret = 1;
    // Asked of the style: the frameless edit inside gets this rectangle only when shown.
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QSize area =
        style()
            ->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, this)
            .size();
    return {area.width() - 2 * horizontalMargin - caret, area.height() - 2 * verticalMargin};
}

QString FloatSpinEdit::typedText(const QString& text) const
{
    return QtText(m_field->typedText(CoreText(text)));
}
