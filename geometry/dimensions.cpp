#include "geometry/dimensions.h"

#include "geometry/calculation_paths.h"
#include "geometry/fixed_format.h"

#include <cmath>

std::optional<Dimensions> ComputeDimensions(double frequencyMHz, double cornerHeight)
{
    // Written so that NaN fails as well. An infinite input is no measurement either, and would
    // only lead to a side length of zero or an infinite height.
    if (!(frequencyMHz > 0.0) || !(cornerHeight > 0.0) || !std::isfinite(frequencyMHz) ||
        !std::isfinite(cornerHeight))
        return std::nullopt;
#if GEOMETRY_NATIVE_X87
    return CalculateNative(frequencyMHz, cornerHeight);
#else
    return CalculateEmulated(frequencyMHz, cornerHeight);
#endif
}

std::string FormatDimension(const ExtendedFloat& metres, char decimalSeparator)
{
    std::string text = FormatFixed(metres, 1, decimalSeparator);
    text += 'm';
    return text;
}
