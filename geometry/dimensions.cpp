#include "geometry/dimensions.h"

#include "geometry/fixed_format.h"

#include <cmath>

namespace {
// Speed of light in m/µs: turns MHz into a free-space wavelength in metres.
constexpr long double kWavelengthPerMHz = 299.792L;
constexpr long double kSideDivisor = 6.0L;
// s·s·0.25 is the square of half a side.
constexpr long double kQuarter = 0.25L;
} // namespace

std::optional<Dimensions> ComputeDimensions(double frequencyMHz, double cornerHeight)
{
    // Written so that NaN fails as well. An infinite input is no measurement either, and would
    // only lead to a side length of zero or an infinite height.
    if (!(frequencyMHz > 0.0) || !(cornerHeight > 0.0) || !std::isfinite(frequencyMHz) ||
        !std::isfinite(cornerHeight))
        return std::nullopt;

    // Each step is its own extended-precision operation in this order; the figures shown to
    // the last decimal depend on it.
    const long double wavelength = kWavelengthPerMHz / static_cast<long double>(frequencyMHz);
    const long double side = wavelength / kSideDivisor;
    const long double halfSideSquared = side * side * kQuarter;
    const long double wingAltitude = std::sqrt(side * side - halfSideSquared);
    const long double feedPointHeight = std::sqrt(wingAltitude * wingAltitude - halfSideSquared) +
                                        static_cast<long double>(cornerHeight);
    return Dimensions{side, feedPointHeight};
}

std::string FormatDimension(long double metres, char decimalSeparator)
{
    std::string text = FormatFixed(metres, 1, decimalSeparator);
    text += 'm';
    return text;
}
