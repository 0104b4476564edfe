#pragma once

#include "geometry/calculation_paths.h"

#include <string>

// Where the x87 unit computes natively, whether the emulation that other machines use gives the
// same results bit for bit. Elsewhere the emulation is what ComputeDimensions ran: true.
inline bool EmulationAgrees([[maybe_unused]] double frequency, [[maybe_unused]] double height,
                            [[maybe_unused]] const Dimensions& computed)
{
#if GEOMETRY_NATIVE_X87
    const Dimensions emulated = CalculateEmulated(frequency, height);
    return emulated.sideLength == computed.sideLength &&
           emulated.feedPointHeight == computed.feedPointHeight;
#else
    return true;
#endif
}

// A dimension text written with "." as it reads with ",".
inline std::string WithComma(std::string text)
{
    text[text.find('.')] = ',';
    return text;
}
