#pragma once

#include "geometry/extended_float.h"

#include <optional>
#include <string>

// Side length of every wing edge and height of the feed point, both in metres, with the 64-bit
// significand that the whole calculation keeps.
struct Dimensions {
    ExtendedFloat sideLength;
    ExtendedFloat feedPointHeight;
};

// Dimensions of a butterfly antenna hung as an inverted V for a frequency in MHz and a
// wing-corner height in metres. No result unless both inputs are greater than zero
// (NaN counts as not greater). The same results on every machine: x87 arithmetic where
// long double is the x87 type, an exact emulation of it elsewhere.
std::optional<Dimensions> ComputeDimensions(double frequencyMHz, double cornerHeight);

// A length as shown on the drawing: one decimal, rounded half away from zero, the given
// separator, "m" appended ("13.5m", "0.8m", "100.0m").
std::string FormatDimension(const ExtendedFloat& metres, char decimalSeparator);
