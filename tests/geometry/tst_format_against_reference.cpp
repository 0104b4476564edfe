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
#include <string>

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

// Values whose 21st significant digit is decided by what lies behind it, each written with 0 to
// 30 decimals: the two stages of rounding must meet every case as MPFR's exact conversion does.
struct HardValue {
    const char* name;
    ExtendedFloat value;
};

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

const HardValue kHardValues[] = {
    // 4.656612873077392578125e-10: 22 digits, the last a 5 after an even 2.
    {"exact tie after an even digit stays", ExtendedFloat{kTop, -94}},
    // 1.000001430511474609375: the tie after an odd 7.
    {"exact tie after an odd digit rounds up", ExtendedFloat{kTop | (3ULL << 42), -63}},
    // 1.000000476837158203125, integer part and fraction both.
    {"exact tie with an integer part stays", ExtendedFloat{kTop | (1ULL << 42), -63}},
    // 3.69848929810733871632|5870…e-6: the digits made end at the 5, the bits behind it do not.
    {"near tie, rest beyond the digits made", ExtendedFloat{0xf8338ff4328effa2, -82}},
    // 9.89906226916819932524|500000688…e-21: zeros after the 5, then more.
    {"near tie, zeros after the five", ExtendedFloat{0xbafced88cd4abc09, -130}},
    // 9.99999999999999999999909…e122: 21 nines carry into 10^123.
    {"21 nines carry into a new decade", ExtendedFloat{0xc1a12d2fc3978937, 345}},
    // 8.99999999999999999999802…e51: the carry stops at the first digit.
    {"20 nines carry into the first digit", ExtendedFloat{0xc070662dcdebc05e, 109}},
    {"just below one", ExtendedFloat{~std::uint64_t{0}, -64}},
    // 2.79401415119450787048|989…e-7: the first nine decimals hold three digits, the next two
    // chunks of nine make 21, and the digit that decides comes from a fourth chunk.
    {"digit that decides from a chunk of its own", ExtendedFloat{0x9600a35a099950d8, -85}},
    // 64481299769545176109056: an integer whose 22nd digit is a 5 with a 6 behind it.
    {"integer with a 5 and more behind the 21st digit", ExtendedFloat{0xda789cbb7d55197d, 12}},
};

class HardValues : public testing::TestWithParam<HardValue>
{};

TEST_P(HardValues, TextsAsMpfrAtEveryDecimal)
{
    const ExtendedFloat& value = GetParam().value;
    mpfr_t exact;
    mpfr_init2(exact, 64);
    mpfr_set_uj_2exp(exact, value.significand, value.exponent, MPFR_RNDN);
    for (int decimals = 0; decimals <= 30; ++decimals) {
        const std::string expected = MpfrReference::fixedText(exact, decimals, '.');
        EXPECT_EQ(FormatFixed(value, decimals, '.'), expected) << decimals << " decimals";
        if constexpr (std::numeric_limits<long double>::digits >= 64) {
            EXPECT_EQ(FormatFixed(value.toLongDouble(), decimals, '.'), expected)
                << decimals << " decimals from a long double";
        }
    }
    mpfr_clear(exact);
}

INSTANTIATE_TEST_SUITE_P(FormatAgainstReference, HardValues, testing::ValuesIn(kHardValues),
                         RowName());

} // namespace
