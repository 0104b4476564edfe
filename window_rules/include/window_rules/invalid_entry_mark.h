#pragma once

// How a number field's text came to change.
enum class TextChange {
    // Typed, deleted, cut or undone in the field: perhaps a step of an edit still going on.
    Typed,
    // Pasted or dropped in: the text as the user means it.
    Inserted,
};

// Whether a number field marks its text as no number. Such a text keeps the value the field
// read before it, so the results on screen belong to another text; the mark says so once the
// text is meant as it stands: at once after a paste or a drop, and when the focus leaves the
// field. The passing states of typing (an empty field, a lone sign, "7,") stay unmarked while
// the user is still in the field. The mark goes as soon as the text is a number again.
class InvalidEntryMark
{
public:
    // A new text, holding a number or not, that came as `change`.
    void textChanged(bool holdsNumber, TextChange change);
    // The same text read again (with another decimal separator): how it came still counts.
    void textReadAgain(bool holdsNumber);
    void focusLeft();

    bool shown() const { return !m_holdsNumber && m_meant; }

private:
    bool m_holdsNumber = true;
    // The text was inserted whole, or the user has left it: no edit is going on.
    bool m_meant = false;
};
