/*
 * Sets and checks the calling thread's rounding to nearest and, on x86, the x87 unit's 64-bit
 * significand as well.
 */
#include "geometry/floating_point.h"

#include "geometry/x87_control_word.h"

#include <cfenv>

void PrepareFloatingPoint()
{
    std::fesetround(FE_TONEAREST);
#if defined(__x86_64__) || defined(__i386__)
    // Clearing the rounding field already selects to nearest (00); the exception masks keep their
    // values.
    const auto control = static_cast<unsigned short>(
        (x87::ControlWord() & ~x87::kPrecisionMask & ~x87::kRoundingMask) | x87::kPrecision64Bits);
    x87::SetControlWord(control);
#endif
}

bool ExtendedPrecisionInEffect()
{
#if defined(__x86_64__) || defined(__i386__)
    const unsigned short control = x87::ControlWord();
    return (control & x87::kPrecisionMask) == x87::kPrecision64Bits &&
           (control & x87::kRoundingMask) == 0 && std::fegetround() == FE_TONEAREST;
#else
    return std::fegetround() == FE_TONEAREST;
#endif
}
