#include "geometry/calculation_paths.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {
// Speed of light in m/µs: turns MHz into a free-space wavelength in metres.
constexpr long double kWavelengthPerMHz = 299.792L;
constexpr long double kSideDivisor = 6.0L;
// s·s·0.25 is the square of half a side.
constexpr long double kQuarter = 0.25L;

// The x87 value's own fields: 64-bit significand, then sign and 15-bit biased exponent, then
// padding to the type's size. Read as they are: frexp and nearbyint nearly doubled the time of a
// calculation with its texts.
struct X87Bits {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    unsigned char padding[sizeof(long double) - sizeof(std::uint64_t) - sizeof(std::uint16_t)];
};
static_assert(sizeof(X87Bits) == sizeof(long double));

// Every result is a normal x87 value: from double inputs the side is at least 49.97 / DBL_MAX
// and the height at least the corner height, far above x87's smallest normal 2^-16382.
ExtendedFloat fromX87(long double x)
{
    constexpr int kBias = 16383;
    const auto bits = std::bit_cast<X87Bits>(x);
    return ExtendedFloat::fromParts(bits.significand, (bits.signAndExponent & 0x7fff) - kBias - 63);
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
