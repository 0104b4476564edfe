#pragma once

#include "geometry/extended_float.h"

#include <string>

// MPFR declares its functions of intmax_t and uintmax_t (mpfr_get_uj, mpfr_set_uj_2exp) only
// where those types are declared before it (and MPFR_USE_INTMAX_T asks for them); sorted, the
// include would come after it.
// clang-format off
#include <cstdint>
#include <mpfr.h>
// clang-format on

// Reference arithmetic for the antenna dimensions: every step rounded to nearest at a 64-bit
// significand, as x87 extended precision does, and dimension texts made from MPFR's own
// decimal conversion. Another precision gives the same steps in another arithmetic (113 bits:
// binary128; many more: the exact values).
class MpfrReference
{
public:
    explicit MpfrReference(mpfr_prec_t precision = 64);
    ~MpfrReference();
    MpfrReference(const MpfrReference&) = delete;
    MpfrReference& operator=(const MpfrReference&) = delete;

    // Side length and the feed point's height above the corners, for one frequency.
    void setFrequency(double frequencyMHz);
    ExtendedFloat sideLength();
    ExtendedFloat feedPointHeight(double cornerHeight);
    mpfr_srcptr side() const { return m_side; }
    mpfr_srcptr rise() const { return m_rise; }

    std::string sideText(char separator);
    std::string feedPointText(double cornerHeight, char separator);
    // The dimension text of any positive finite value.
    std::string dimensionText(const ExtendedFloat& metres, char separator);
    // The dimension text of an MPFR value of any precision.
    static std::string dimensionText(mpfr_srcptr metres, char separator);
    // The fixed-point text of a positive MPFR value with `decimals` decimals, rounded in the
    // library's two stages.
    static std::string fixedText(mpfr_srcptr value, int decimals, char separator);
    // A positive value of at most 64 bits in the library's form.
    ExtendedFloat extendedOf(mpfr_srcptr value);

private:
    mpfr_t m_side, m_rise, m_scratch, m_scratch2, m_value;
};
