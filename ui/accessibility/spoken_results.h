#pragma once

#include <QString>

// The dimensions as a screen reader speaks them. The captions on the drawing end in "m", which a
// voice reads as the letter; spoken, a length ends in the word "meter" instead. The texts are
// Norwegian, as the whole user interface is; the numbers keep the captions' decimal separator.

// "13,5m" gives "13,5 meter".
QString SpokenLength(const QString& caption);

// Both results with what they measure, from the captions of the side length and the feed-point
// height: "Sidelengde 13,5 meter, fødepunktets høyde 12,5 meter."
QString SpokenResults(const QString& sideCaption, const QString& heightCaption);

// What a field says before the results while it marks its text as no number: the results
// belong to another text. Qt 6.4 has no invalid-entry state to give a screen reader.
QString SpokenNoNumber();
