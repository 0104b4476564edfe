#include "detail_window.h"
#include "float_spin_edit.h"
#include "platform/platform.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>

// The page's side of this is packaging/web/page.js: window.butterflyPage, whose functions the
// program calls, and the Module functions bound below, which the page calls.

namespace {

using emscripten::val;

std::optional<PageControls> g_controls;

val Page()
{
    return val::global("butterflyPage");
}

val Text(const QString& text)
{
    return val(text.toStdString());
}

val SizeOf(const QSize& size)
{
    val object = val::object();
    object.set("width", size.width());
    object.set("height", size.height());
    return object;
}

// The page's controls stand still while a detail window is open, as the window's do.
bool Operable()
{
    return g_controls && !QApplication::activeModalWidget();
}

FloatSpinEdit* FieldAt(int index)
{
    if (!g_controls || index < 0 || index >= g_controls->fields.size())
        return nullptr;
    return g_controls->fields[index].edit;
}

void ShowField(int index)
{
    if (const FloatSpinEdit* field = FieldAt(index))
        Page().call<void>("showField", index, Text(field->text()), field->cursorPosition());
}

// Sends a key press to the field, as the keyboard would. Its release only where the field
// waits for it (an arrow key ends a step): released in the edit area, a key asks the platform
// for its input panel, which on Android takes the focus from the page's field.
void PressKey(FloatSpinEdit& field, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&field, &press);
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(&field, &release);
    }
}

// An edit of the page's field, [start, end) replaced by `utf8`, made in the program's field.
// Typed text goes in as the keys that type it, through the field's own filter: the characters
// it takes, '.' and ',' as the separator; what it replaces goes as Delete takes a selection.
// Pasted text goes in as it is, as a paste does.
void EditField(int index, int start, int end, const std::string& utf8, bool typed)
{
    FloatSpinEdit* field = FieldAt(index);
    if (field && Operable()) {
        field->setSelection(start, end);
        const QString text = QString::fromStdString(utf8);
        if (!typed) {
            field->insertPasted(text);
        } else {
            if (end > start)
                PressKey(*field, Qt::Key_Delete, Qt::NoModifier, {});
            for (const QChar c : text)
                PressKey(*field, 0, Qt::NoModifier, QString(c));
        }
    }
    // Also when nothing changed: the page's field shows the program's text, not its own.
    ShowField(index);
}

// The arrow keys and undo, as the same keys in the field.
void PressKeyInField(int index, int key, Qt::KeyboardModifiers modifiers)
{
    if (FloatSpinEdit* field = FieldAt(index); field && Operable())
        PressKey(*field, key, modifiers, {});
    ShowField(index);
}

void StepField(int index, int steps)
{
    PressKeyInField(index, steps > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
}

void UndoInField(int index)
{
    PressKeyInField(index, Qt::Key_Z, Qt::ControlModifier);
}

void PressButton(int index)
{
    if (Operable() && index >= 0 && index < g_controls->buttons.size())
        g_controls->buttons[index]->click();
}

// As the window's close box does.
void CloseDetailWindow()
{
    if (QWidget* window = QApplication::activeModalWidget())
        window->close();
}

// Tells the page when a detail window opens and closes: it then shows what the window shows
// and a button that closes it.
class DetailWindowWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            const auto* window = static_cast<const QWidget*>(watched);
            Page().call<void>("detailWindowShown", Text(window->windowTitle()),
                              Text(window->accessibleDescription()));
        } else if (event->type() == QEvent::Hide) {
            Page().call<void>("detailWindowClosed");
        }
        return false;
    }
};

} // namespace

EMSCRIPTEN_BINDINGS(butterfly_page_controls)
{
    emscripten::function("editPageField", &EditField);
    emscripten::function("stepPageField", &StepField);
    emscripten::function("undoInPageField", &UndoInField);
    emscripten::function("pressPageButton", &PressButton);
    emscripten::function("closePageDetailWindow", &CloseDetailWindow);
}

void ConnectPageControls(const PageControls& controls)
{
    const val page = Page();
    if (page.isUndefined() || page["connectProgram"].isUndefined())
        return; // under node: no page
    g_controls = controls;

    val setup = val::object();
    val fields = val::array();
    for (int i = 0; i < controls.fields.size(); ++i) {
        const PageControls::Field& field = controls.fields[i];
        val description = val::object();
        description.set("caption", Text(field.caption->text()));
        description.set("hint", Text(field.edit->toolTip()));
        fields.call<void>("push", description);
        QObject::connect(field.edit, &FloatSpinEdit::changed, field.edit, [i] { ShowField(i); });
    }
    setup.set("fields", fields);
    val buttons = val::array();
    for (const QPushButton* button : controls.buttons)
        buttons.call<void>("push", Text(button->text()));
    setup.set("buttons", buttons);
    controls.mainWindow->winId();
    const QMargins frame = controls.mainWindow->windowHandle()->frameMargins();
    setup.set("designedSize",
              SizeOf(controls.designedClient +
                     QSize(frame.left() + frame.right(), frame.top() + frame.bottom())));
    setup.set("drawing", SizeOf(controls.drawing));

    auto* watcher = new DetailWindowWatcher(controls.mainWindow);
    for (DetailWindow* window : controls.detailWindows)
        window->installEventFilter(watcher);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        // The page lays itself out for its new size first, and then resizes Qt's screen.
        QObject::connect(screen, &QScreen::geometryChanged, controls.mainWindow,
                         [] { g_controls->usePageLayout(Page().call<bool>("usesOwnControls")); });

    const bool pageLayout = page.call<bool>("connectProgram", setup);
    for (int i = 0; i < controls.fields.size(); ++i)
        ShowField(i);
    if (pageLayout)
        controls.usePageLayout(true);
}

void ShowResultsOnPage(const QList<PageResult>& results)
{
    if (!g_controls)
        return;
    val list = val::array();
    for (const PageResult& result : results) {
        val item = val::object();
        item.set("measures", Text(result.measures));
        item.set("text", Text(result.text));
        list.call<void>("push", item);
    }
    Page().call<void>("showResults", list);
}
