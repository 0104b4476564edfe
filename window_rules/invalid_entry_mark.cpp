#include "window_rules/invalid_entry_mark.h"

void InvalidEntryMark::textChanged(bool holdsNumber, TextChange change)
{
    m_holdsNumber = holdsNumber;
    m_meant = change == TextChange::Inserted;
}

void InvalidEntryMark::textReadAgain(bool holdsNumber)
{
    m_holdsNumber = holdsNumber;
}

void InvalidEntryMark::focusLeft()
{
    m_meant = true;
}
