#pragma once

#include "geometry/extended_float.h"

#include <string>

// Fixed-point text of x with exactly `decimals` digits after `decimalSeparator`, no grouping,
// no exponent, at least one digit before the separator.
//
// Rounding is done in two stages, as the program has always shown its numbers: the exact
// binary value is first rounded to 21 significant decimal digits (ties to even), and that
// digit string is then rounded at `decimals` places with halves going away from zero.
// Negative values get a leading '-' unless they round to zero. Non-finite values give an
// empty string. `decimals` is clamped to 0..30.
//
// Exact for every long double format (x87 extended, binary128, double) and for every
// ExtendedFloat within x87 extended's range, down to binary128's smallest subnormal 2^-16494;
// one of 2^16384 or more, or with a bit below 2^-16494, gives an empty string.
std::string FormatFixed(long double x, int decimals, char decimalSeparator);
std::string FormatFixed(const ExtendedFloat& x, int decimals, char decimalSeparator);
