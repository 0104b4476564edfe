#include "decimal_separator.h"
#include "layout/layout_scale.h"
#include "platform/platform.h"

#include <QApplication>
#include <QDialog>
#include <QLibraryInfo>
#include <QWidget>

#include <emscripten/val.h>

// The browser's first language, as emscripten gives it to the program in LANG, read as on
// Linux.
char SystemDecimalSeparator()
{
    return DecimalSeparatorOf(QLocale::system());
}

// The language is the page's as it loaded; a new one comes with the next load.
void FollowDecimalSeparatorChanges(QCoreApplication&) {}

// A page has no desktop font to follow.
void FollowDesktopFontChanges(QCoreApplication&) {}

QString QtCatalogFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

// The text is Qt's own default in a page, no choice of the user's.
const WindowFit kPlatformWindowFit = WindowFit::ShrinkToScreen;

int ShowWindowModally(QDialog& window)
{
    // What exec() does before its nested loop; the page's own loop goes on meanwhile.
    window.setResult(0);
    window.show();
    return window.result();
}

void EndProgram()
{
    // The browser keeps the program's memory as long as the page lives; what the user sees
    // ends here. The page's script (window.butterflyPage, see index.html) is absent under node.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    const emscripten::val page = emscripten::val::global("butterflyPage");
    if (!page.isUndefined() && !page.isNull() && !page["programEnded"].isUndefined())
        page.call<void>("programEnded");
}
