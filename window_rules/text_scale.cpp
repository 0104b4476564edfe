#include "window_rules/text_scale.h"

#include <algorithm>
#include <cmath>

double TextScale(double textPixelSize)
{
    if (!std::isfinite(textPixelSize))
        return 1.0;
    return std::max(1.0, textPixelSize / kDesignTextPixelSize);
}
