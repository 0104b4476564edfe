#include "program_end.h"
#include "web_page.h"

#include <QApplication>
#include <QWidget>

void EndProgram()
{
    // The browser keeps the program's memory as long as the page lives; what the user sees
    // ends here.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    CallWebPage("programEnded");
}
