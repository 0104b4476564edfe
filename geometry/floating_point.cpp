#include "geometry/floating_point.h"

#include <cfenv>

namespace {
#if defined(__x86_64__) || defined(__i386__)
// The x87 control word's precision field (bits 8-9, 11 = 64-bit significand) and rounding
// field (bits 10-11, 00 = to nearest). Set with fldcw itself: on Windows x64 the runtime's
// _controlfp reports success for a precision change and leaves the unit as it was.
constexpr unsigned short kPrecisionMask = 0x0300;
constexpr unsigned short kExtendedPrecision = 0x0300;
constexpr unsigned short kRoundingMask = 0x0C00;

unsigned short x87ControlWord()
{
    unsigned short control = 0;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    return control;
}

void setX87ControlWord(unsigned short control)
{
    __asm__ volatile("fldcw %0" : : "m"(control));
}
#endif
} // namespace

void PrepareFloatingPoint()
{
    std::fesetround(FE_TONEAREST);
#if defined(__x86_64__) || defined(__i386__)
    const auto control = static_cast<unsigned short>(
        (x87ControlWord() & ~kPrecisionMask & ~kRoundingMask) | kExtendedPrecision);
    setX87ControlWord(control);
#endif
}

bool ExtendedPrecisionInEffect()
{
#if defined(__x86_64__) || defined(__i386__)
    const unsigned short control = x87ControlWord();
    return (control & kPrecisionMask) == kExtendedPrecision && (control & kRoundingMask) == 0 &&
           std::fegetround() == FE_TONEAREST;
#else
    return std::fegetround() == FE_TONEAREST;
#endif
}
