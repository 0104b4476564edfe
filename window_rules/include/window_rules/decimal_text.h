#pragma once

#include <optional>
#include <string_view>

// Reads the text of a number field: an optional sign, decimal digits and at most one
// `decimalSeparator`, with blanks (anything up to U+0020) around it ignored. Anything else
// (an empty text, a lone sign, letters, other separators, non-ASCII digits) is no number.
// Numbers too large for a double read as infinity, too small ones as zero, with their sign.
std::optional<double> ParseDecimalText(std::u16string_view text, char16_t decimalSeparator);
