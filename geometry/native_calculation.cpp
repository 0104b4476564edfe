#include "geometry/calculation_paths.h"

#include <cmath>

namespace {
// Speed of light in m/µs: turns MHz into a free-space wavelength in metres.
constexpr long double kWavelengthPerMHz = 299.792L;
constexpr long double kSideDivisor = 6.0L;
// s·s·0.25 is the square of half a side.
constexpr long double kQuarter = 0.25L;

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
    // Both are x87 values: their 64 bits are taken exactly.
    return {ExtendedFloat::fromLongDouble(side), ExtendedFloat::fromLongDouble(feedPointHeight)};
}
