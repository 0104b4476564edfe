#pragma once

#include <array>
#include <cstdint>

// A positive binary floating-point value written out exactly: the significand as 32-bit limbs,
// least significant first (128 bits hold binary128's 113), times 2^exponent. The top limb's top
// bit is set.
struct BinaryNumber {
    std::array<std::uint32_t, 4> limbs{};
    int limbCount = 0;
    int exponent = 0;
};
