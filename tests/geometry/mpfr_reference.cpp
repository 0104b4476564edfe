#include "mpfr_reference.h"

#include <cstdlib>

namespace {
constexpr mpfr_prec_t kExtendedPrecision = 64;
}

MpfrReference::MpfrReference(mpfr_prec_t precision)
{
    mpfr_inits2(precision, m_side, m_rise, m_scratch, m_scratch2, m_value,
                static_cast<mpfr_ptr>(nullptr));
}

MpfrReference::~MpfrReference()
{
    mpfr_clears(m_side, m_rise, m_scratch, m_scratch2, m_value, static_cast<mpfr_ptr>(nullptr));
}

void MpfrReference::setFrequency(double frequencyMHz)
{
    // s = (299.792 / f) / 6, both divisions rounded.
    mpfr_set_str(m_scratch, "299.792", 10, MPFR_RNDN);
    mpfr_set_d(m_value, frequencyMHz, MPFR_RNDN);
    mpfr_div(m_scratch, m_scratch, m_value, MPFR_RNDN);
    mpfr_div_ui(m_side, m_scratch, 6, MPFR_RNDN);

    // q = s·s·0.25; r = √(s·s − q); rise = √(r·r − q)
    mpfr_mul(m_scratch, m_side, m_side, MPFR_RNDN);
    mpfr_mul_d(m_scratch2, m_scratch, 0.25, MPFR_RNDN);
    mpfr_sub(m_value, m_scratch, m_scratch2, MPFR_RNDN);
    mpfr_sqrt(m_value, m_value, MPFR_RNDN);
    mpfr_mul(m_value, m_value, m_value, MPFR_RNDN);
    mpfr_sub(m_value, m_value, m_scratch2, MPFR_RNDN);
    mpfr_sqrt(m_rise, m_value, MPFR_RNDN);
}

ExtendedFloat MpfrReference::sideLength()
{
    return extendedOf(m_side);
}

ExtendedFloat MpfrReference::feedPointHeight(double cornerHeight)
{
    mpfr_add_d(m_value, m_rise, cornerHeight, MPFR_RNDN);
    return extendedOf(m_value);
}

// The 64-bit significand as an integer, scaled exactly, and the exponent that undoes it.
ExtendedFloat MpfrReference::extendedOf(mpfr_srcptr value)
{
    const mpfr_exp_t exponent = mpfr_get_exp(value) - kExtendedPrecision;
    mpfr_mul_2si(m_scratch, value, -exponent, MPFR_RNDN);
    return ExtendedFloat::fromParts(mpfr_get_uj(m_scratch, MPFR_RNDN),
                                    static_cast<std::int32_t>(exponent));
}

std::string MpfrReference::sideText(char separator)
{
    return dimensionText(m_side, separator);
}

std::string MpfrReference::feedPointText(double cornerHeight, char separator)
{
    mpfr_add_d(m_value, m_rise, cornerHeight, MPFR_RNDN);
    return dimensionText(m_value, separator);
}

std::string MpfrReference::dimensionText(const ExtendedFloat& metres, char separator)
{
    // Exact: the significand fits the precision, and MPFR's exponent range is far wider.
    mpfr_set_uj_2exp(m_value, metres.significand, metres.exponent, MPFR_RNDN);
    return dimensionText(m_value, separator);
}

std::string MpfrReference::dimensionText(mpfr_srcptr value, char separator)
{
    return fixedText(value, 1, separator) + 'm';
}

// 21 significant digits with ties to even, then `decimals` decimals with halves rounded up.
// Works on the digits as a decimal number written out in full.
std::string MpfrReference::fixedText(mpfr_srcptr value, int decimals, char separator)
{
    char digits[32];
    mpfr_exp_t exponent = 0; // value = 0.digits × 10^exponent
    mpfr_get_str(digits, &exponent, 10, 21, value, MPFR_RNDN);

    // The value times 10^decimals as a decimal integer: the digits up to the last decimal,
    // padded as needed.
    std::string scaled;
    const long keep = static_cast<long>(exponent) + decimals;
    int firstDropped = 0;
    if (keep <= 0) {
        scaled.assign(1, '0'); // `= "0"` draws a false -Wrestrict from GCC 12 under ASan
        firstDropped = keep == 0 ? digits[0] - '0' : 0;
    } else {
        for (long i = 0; i < keep; ++i)
            scaled += i < 21 ? digits[i] : '0';
        firstDropped = keep < 21 ? digits[keep] - '0' : 0;
    }
    if (firstDropped >= 5) {
        std::string incremented;
        int carry = 1;
        for (auto it = scaled.rbegin(); it != scaled.rend(); ++it) {
            const int digit = (*it - '0') + carry;
            carry = digit / 10;
            incremented.insert(incremented.begin(), static_cast<char>('0' + digit % 10));
        }
        if (carry)
            incremented.insert(incremented.begin(), '1');
        scaled = incremented;
    }
    const auto width = static_cast<std::size_t>(decimals) + 1;
    while (scaled.size() > width && scaled.front() == '0')
        scaled.erase(scaled.begin());
    if (scaled.size() < width)
        scaled.insert(scaled.begin(), width - scaled.size(), '0');
    const std::size_t integerDigits = scaled.size() - static_cast<std::size_t>(decimals);
    std::string text = scaled.substr(0, integerDigits);
    if (decimals > 0)
        text += separator + scaled.substr(integerDigits);
    return text;
}
