#pragma once

#include "geometry/dimensions.h"

// The calculation carried out two ways, without the guard: both inputs must be positive and
// finite. ComputeDimensions takes the native one where there is one; both are here so that
// they can be compared and timed against each other.

// Every step correctly rounded to a 64-bit significand with MPFR: the same results as x87 on
// any machine.
Dimensions CalculateEmulated(double frequencyMHz, double cornerHeight);

#if GEOMETRY_NATIVE_X87
// The steps in long double, which is the x87 extended type here.
Dimensions CalculateNative(double frequencyMHz, double cornerHeight);
#endif
