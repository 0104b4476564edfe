#pragma once

#include <QString>
#include <QStringList>

// Calls a function of the page's own script (window.butterflyPage, see index.html) with
// texts as its arguments. Nothing happens where the page has no such function, as under node.
void CallWebPage(const char* function, const QStringList& arguments = {});
