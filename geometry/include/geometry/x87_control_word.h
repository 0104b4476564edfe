#pragma once

#if defined(__x86_64__) || defined(__i386__)

// The x87 unit's control word, read and written with the unit's own instructions: on Windows
// x64 the runtime's _controlfp reports success for a precision change and leaves the unit as it
// was.
namespace x87 {

// Bits 8-9: the significand's precision.
inline constexpr unsigned short kPrecisionMask = 0x0300;
inline constexpr unsigned short kPrecision24Bits = 0x0000;
inline constexpr unsigned short kPrecision53Bits = 0x0200;
inline constexpr unsigned short kPrecision64Bits = 0x0300;
// Bits 10-11: the rounding (00 to nearest).
inline constexpr unsigned short kRoundingMask = 0x0c00;
inline constexpr unsigned short kRoundUpward = 0x0800;
inline constexpr unsigned short kRoundTowardZero = 0x0c00;
// Bit 12: the infinity control, which today's units ignore.
inline constexpr unsigned short kInfinityControl = 0x1000;
// All six exceptions masked and the reserved bit 6 set, as Linux starts a program.
inline constexpr unsigned short kExceptionsMasked = 0x007f;

inline unsigned short ControlWord()
{
    unsigned short control = 0;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    return control;
}

inline void SetControlWord(unsigned short control)
{
    __asm__ volatile("fldcw %0" : : "m"(control));
}

} // namespace x87

#endif
