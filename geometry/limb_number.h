#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// An unsigned integer of up to about 17,000 bits in 32-bit limbs, least significant first, with
// just what exact decimal conversion of a binary floating-point value needs. Lives on the stack:
// formatting allocates nothing for it.
class LimbNumber
{
public:
    // Enough for every finite x87 extended and binary128 value with its significand, integer
    // part and fraction bits alike (significant_digits.cpp checks that at compile time).
    static constexpr int kCapacity = 530;
    static constexpr int kChunkDigits = 9;

    // limbs · 2^shift for a shift of zero or more. The caller makes sure that
    // limbs.size() + shift / 32 + 1 limbs fit.
    void assignShifted(std::span<const std::uint32_t> limbs, int shift);
    // Keeps the value modulo 2^(32·count): the low `count` limbs, zeros added above.
    void keepLowLimbs(std::size_t count);
    // Divides the value by 2^(32·count): the low `count` limbs dropped.
    void dropLowLimbs(std::size_t count);

    bool isZero() const;

    // Decimal digits of the value, no leading zeros ("" for zero). Leaves the value at zero.
    std::string takeDecimal();

    // Read as a fraction with the binary point above the top limb: times 10^9, returning the
    // nine digits that move before the point.
    std::uint32_t timesBillionCarry();

private:
    std::uint32_t divideBy(std::uint32_t divisor); // returns the remainder
    void trimTop();

    std::array<std::uint32_t, kCapacity> m_limbs; // only [0, m_size) is ever read
    int m_size = 0;
};
