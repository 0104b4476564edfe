#include "modal_showing.h"

#include <QDialog>

int ShowWindowModally(QDialog& window)
{
    // What exec() does before its nested loop; the page's own loop goes on meanwhile.
    window.setResult(0);
    window.show();
    return window.result();
}
