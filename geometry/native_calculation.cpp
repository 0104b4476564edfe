#include "geometry/calculation_paths.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {
// Speed of light in m/µs: turns MHz into a free-space wavelength in metres.
constexpr long double kWavelengthPerMHz = 299.792L;
constexpr long double kSideDivisor = 6.0L;
// s·s·0.25 is the square of half a side.
constexpr long double kQuarter = 0.25L;

// The x87 value's own fields: 64-bit significand, then sign and 15-bit biased exponent.
ExtendedFloat fromX87(long double x)
{
    constexpr int kBias = 16383;
    constexpr int kSignificandBits = 64;
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, &x, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&x) + sizeof significand,
                sizeof signAndExponent);
    const int biased = signAndExponent & 0x7fff;
    // A subnormal has the exponent of the smallest normal value.
    const int exponent = (biased == 0 ? 1 : biased) - kBias - (kSignificandBits - 1);
    return ExtendedFloat::fromParts(significand, exponent);
}
} // namespace

Dimensions CalculateNative(double frequencyMHz, double cornerHeight)
{
    // Each step is its own extended-precision operation in this order; the figures shown to
    // the last decimal depend on it.
    const long double wavelength = kWavelengthPerMHz / static_cast<long double>(frequencyMHz);
    const long double side = wavelength / kSideDivisor;
    const long double halfSideSquared = side * side * kQuarter;
    const long double wingAltitude = std::sqrt(side * side - halfSideSquared);
    const long double feedPointHeight = std::sqrt(wingAltitude * wingAltitude - halfSideSquared) +
                                        static_cast<long double>(cornerHeight);
    return {fromX87(side), fromX87(feedPointHeight)};
}
