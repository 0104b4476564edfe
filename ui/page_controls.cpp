#include "page_controls.h"

// On the desktop the windows are the whole interface: their own accessibility serves screen
// readers.
void ConnectPageControls(const PageControls&) {}

void ShowResultsOnPage(const QList<PageResult>&) {}
