#include "geometry/calculation_paths.h"

#include <mpfr.h>

#include <cstdint>

namespace {

// x87 extended precision's significand; MPFR rounds every operation to it, to nearest with
// ties to even (MPFR_RNDN), just as the x87 unit does in the mode the program sets.
constexpr mpfr_prec_t kPrecision = 64;
// MPFR's own count of the significand's bytes (a constant: mpfr.h gives it as a macro).
constexpr int kLimbs = static_cast<int>(mpfr_custom_get_size(kPrecision) / sizeof(mp_limb_t));

// 299.792 rounded to 64 bits: 0x95e5604189374bc7 · 2^-55, just as the x87 constant 299.792L.
constexpr std::uint64_t kWavelengthPerMHzSignificand = 0x95e5604189374bc7;
constexpr long kWavelengthPerMHzExponent = -55;

// An MPFR number whose limbs live in this object: a calculation allocates nothing.
struct StackNumber {
    mp_limb_t limbs[kLimbs];
    mpfr_t value;

    StackNumber()
    {
        mpfr_custom_init(limbs, kPrecision);
        mpfr_custom_init_set(value, MPFR_ZERO_KIND, 0, kPrecision, limbs);
    }
    StackNumber(const StackNumber&) = delete;
    StackNumber& operator=(const StackNumber&) = delete;
    operator mpfr_ptr() { return value; }
};

void setUnsigned64(mpfr_ptr target, std::uint64_t value, long exponent)
{
    // Two 32-bit halves, exact for any limb size.
    mpfr_set_ui(target, static_cast<unsigned long>(value >> 32), MPFR_RNDN);
    mpfr_mul_2ui(target, target, 32, MPFR_RNDN);
    mpfr_add_ui(target, target, static_cast<unsigned long>(value & 0xffffffffu), MPFR_RNDN);
    mpfr_mul_2si(target, target, exponent, MPFR_RNDN);
}

// A positive 64-bit MPFR number read straight from its limbs, most significant last.
ExtendedFloat toExtended(mpfr_ptr x)
{
    const auto* limbs = static_cast<const mp_limb_t*>(mpfr_custom_get_significand(x));
    std::uint64_t significand = 0;
    for (int i = 0; i < kLimbs; ++i)
        significand |= static_cast<std::uint64_t>(limbs[i]) << (GMP_NUMB_BITS * i);
    return {significand, static_cast<std::int32_t>(mpfr_get_exp(x) - kPrecision)};
}

} // namespace

Dimensions CalculateEmulated(double frequencyMHz, double cornerHeight)
{
    StackNumber wavelength, side, square, halfSideSquared, wingAltitude, height;
    constexpr mpfr_rnd_t nearest = MPFR_RNDN;

    setUnsigned64(wavelength, kWavelengthPerMHzSignificand, kWavelengthPerMHzExponent);
    mpfr_div_d(wavelength, wavelength, frequencyMHz, nearest);
    mpfr_div_ui(side, wavelength, 6, nearest);
    mpfr_mul(square, side, side, nearest);
    mpfr_div_2ui(halfSideSquared, square, 2, nearest); // times 0.25: exact
    mpfr_sub(wingAltitude, square, halfSideSquared, nearest);
    mpfr_sqrt(wingAltitude, wingAltitude, nearest);
    mpfr_mul(height, wingAltitude, wingAltitude, nearest);
    mpfr_sub(height, height, halfSideSquared, nearest);
    mpfr_sqrt(height, height, nearest);
    mpfr_add_d(height, height, cornerHeight, nearest);
    return {toExtended(side), toExtended(height)};
}
