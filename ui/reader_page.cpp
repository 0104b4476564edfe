#include "reader_page.h"

// The desktop's screen readers read the windows themselves.
void ShowOnReaderPage(const QList<ReaderField>&, const QString&) {}
