#include "geometry/dimensions.h"
#include "geometry/fixed_format.h"
#include "mpfr_reference.h"
#include "row_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <random>

// Dimension texts of random values against MPFR's own decimal conversion: extended values over
// x87's whole range, subnormals included, many more where lengths are shown, and this machine's
// own long double with all its significand bits (113 on arm64). Fixed seeds: the same values
// every run.
namespace {

// value = significand · 2^exponent with a 64-bit significand
struct ExponentRange {
    const char* name;
    int count;
    int lowestExponent;
    int highestExponent;
};

const ExponentRange kExponentRanges[] = {
    {"whole x87 range, subnormals included", 3000, -16445 - 63, 16383 - 63},
    {"about 1e-20 to 1e20, where lengths are shown", 200000, -130, 2},
};

class ExtendedValues : public testing::TestWithParam<ExponentRange>
{};

TEST_P(ExtendedValues, TextsAsMpfr)
{
    const ExponentRange& range = GetParam();
    std::mt19937_64 random(0x5eed);
    std::uniform_int_distribution<int> exponent(range.lowestExponent, range.highestExponent);
    MpfrReference reference;
    int mismatches = 0;
    for (int i = 0; i < range.count; ++i) {
        const std::uint64_t bits = random() | 1; // never zero
        // Below x87's smallest normal value only as many bits as a subnormal holds.
        const int e = exponent(random);
        const int minimumExponent = -16445;
        const std::uint64_t significand =
            e < minimumExponent ? bits >> (minimumExponent - e) : bits;
        if (significand == 0)
            continue;
        const ExtendedFloat value =
            ExtendedFloat::fromParts(significand, std::max(e, minimumExponent));
        const std::string text = FormatDimension(value, ',');
        const std::string expected = reference.dimensionText(value, ',');
        if (text != expected && ++mismatches <= 10)
            ADD_FAILURE() << std::hex << std::setw(16) << std::setfill('0') << value.significand
                          << "·2^" << std::dec << value.exponent << ": " << text << ", MPFR "
                          << expected;
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(FormatAgainstReference, ExtendedValues, testing::ValuesIn(kExponentRanges),
                         RowName());

TEST(FormatAgainstReference, LongDoubleValues)
{
    constexpr int digits = std::numeric_limits<long double>::digits;
    std::mt19937_64 random(0xfeed);
    std::uniform_int_distribution<int> exponent(-70, 10);
    mpfr_t exact;
    mpfr_init2(exact, digits);
    int mismatches = 0;
    for (int i = 0; i < 100000; ++i) {
        // A random significand of all `digits` bits, top bit set, built 32 bits at a time.
        long double x = 1;
        for (int bits = 1; bits < digits; bits += 32) {
            const int take = std::min(32, digits - bits);
            x = std::ldexp(x, take) + static_cast<long double>(random() >> (64 - take));
        }
        x = std::ldexp(x, exponent(random) - digits);
        mpfr_set_ld(exact, x, MPFR_RNDN);
        const std::string text = FormatFixed(x, 1, '.') + 'm';
        const std::string expected = MpfrReference::dimensionText(exact, '.');
        if (text != expected && ++mismatches <= 10)
            ADD_FAILURE() << std::hexfloat << x << ": " << text << ", MPFR " << expected;
    }
    mpfr_clear(exact);
    EXPECT_EQ(mismatches, 0);
}

} // namespace
