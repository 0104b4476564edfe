#include "geometry/extended_float.h"

#include <cmath>

ExtendedFloat ExtendedFloat::fromLongDouble(long double x)
{
    if (x == 0)
        return {};
    int binaryExponent = 0;
    const long double fraction = std::frexp(x, &binaryExponent); // in [0.5, 1)
    // A wider long double leaves bits below the 64th: rounded here in the program's
    // round-to-nearest mode, where a cast would cut them off. Rounding up may reach 2^64, which
    // the second frexp takes as 2^63 one binade higher.
    int roundedExponent = 0; // 64, or 65 after rounding up to 2^64
    const long double rounded =
        std::frexp(std::nearbyint(std::ldexp(fraction, 64)), &roundedExponent);
    return {static_cast<std::uint64_t>(std::ldexp(rounded, 64)),
            binaryExponent + roundedExponent - 128};
}

long double ExtendedFloat::toLongDouble() const
{
    return std::ldexp(static_cast<long double>(significand), exponent);
}
