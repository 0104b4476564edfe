#pragma once

#include <optional>
#include <string>

// Side length of every wing edge and height of the feed point, both in metres,
// held in x87 extended precision as the whole calculation is.
struct Dimensions {
    long double sideLength;
    long double feedPointHeight;
};

// Dimensions of a butterfly antenna hung as an inverted V for a frequency in MHz and a
// wing-corner height in metres. No result unless both inputs are greater than zero
// (NaN counts as not greater).
std::optional<Dimensions> ComputeDimensions(double frequencyMHz, double cornerHeight);

// A length as shown on the drawing: one decimal, rounded half away from zero, the given
// separator, "m" appended ("13.5m", "0.8m", "100.0m").
std::string FormatDimension(long double metres, char decimalSeparator);
