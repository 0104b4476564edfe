#include "geometry/extended_float.h"

#include <cmath>

ExtendedFloat ExtendedFloat::fromLongDouble(long double x)
{
    if (x == 0)
        return {};
    int binaryExponent = 0;
    const long double fraction = std::frexp(x, &binaryExponent); // in [0.5, 1)
    // A wider long double leaves bits below the 64th: rounded here in the program's
    // round-to-nearest mode, where a cast would cut them off.
    const long double scaled = std::nearbyint(std::ldexp(fraction, 64));
    if (scaled == std::ldexp(1.0L, 64))
        return {std::uint64_t{1} << 63, binaryExponent - 63};
    return {static_cast<std::uint64_t>(scaled), binaryExponent - 64};
}

long double ExtendedFloat::toLongDouble() const
{
    return std::ldexp(static_cast<long double>(significand), exponent);
}
