/*
 * Flattens the fields into one list, each caption before its value and the results last: two
 * fields give five texts.
 */
#include "reader_page.h"
#include "web_page.h"

void ShowOnReaderPage(const QList<ReaderField>& fields, const QString& results)
{
    QStringList texts;
    for (const ReaderField& field : fields)
        texts << field.caption << field.value;
    texts << results;
    CallWebPage("showReaderText", texts);
}
