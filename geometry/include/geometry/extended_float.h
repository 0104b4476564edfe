#pragma once

#include <bit>
#include <cstdint>

// A non-negative binary floating-point number with the 64-bit significand of x87 extended
// precision, held the same way on every machine: significand · 2^exponent. Where long double is
// plain double (too narrow) or binary128 (wider, with other rounding) this still carries exactly
// the value that the x87 calculation gives.
struct ExtendedFloat {
    // The top bit is set unless the value is zero, so that every value has one form and two
    // values are equal exactly when their members are.
    std::uint64_t significand = 0;
    std::int32_t exponent = 0;

    // significand · 2^exponent for any significand; the result has the form above.
    static constexpr ExtendedFloat fromParts(std::uint64_t significand, std::int32_t exponent)
    {
        if (significand == 0)
            return {};
        const int shift = std::countl_zero(significand);
        return {significand << shift, exponent - shift};
    }

    // The value of a non-negative finite long double rounded to a 64-bit significand (ties to
    // even): exact for x87 extended and double, rounded for a wider binary128.
    static ExtendedFloat fromLongDouble(long double x);

    // The long double nearest to the value: exact where long double has 64 bits or more.
    long double toLongDouble() const;

    friend bool operator==(const ExtendedFloat&, const ExtendedFloat&) = default;
};
