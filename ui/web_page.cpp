/*
 * Looks up a function on a global JavaScript object and passes it the texts as JavaScript strings.
 */
#include "web_page.h"

#include <emscripten/val.h>

void CallWebPage(const char* function, const QStringList& arguments)
{
    using emscripten::val;
    const val page = val::global("butterflyPage");
    if (page.isUndefined() || page.isNull() || page[function].isUndefined())
        return;
    val texts = val::array();
    for (const QString& argument : arguments)
        texts.call<void>("push", val(argument.toStdString()));
    // apply spreads the array into separate arguments and keeps the page object as `this`.
    page[function].call<void>("apply", page, texts);
}
