#pragma once

#include "binary_number.h"

#include <array>
#include <optional>

inline constexpr int kSignificantDigits = 21;

// The first 21 significant decimal digits of a positive value, rounded half to even from the
// exact binary value, read as 0.d0d1d2… × 10^pointPosition.
struct SignificantDigits {
    std::array<char, kSignificantDigits> digits{}; // '0'..'9'
    int pointPosition = 0;
};

// Exact for any value below 2^16384 with no bit below 2^-16494 (every x87 extended, binary128
// and double value); nothing for any other.
std::optional<SignificantDigits> RoundToSignificantDigits(const BinaryNumber& value);
