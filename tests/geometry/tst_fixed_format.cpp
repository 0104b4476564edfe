#include "geometry/fixed_format.h"
#include "row_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

struct FixedText {
    const char* name;
    long double value;
    int decimals;
    char separator;
    std::string text;
};

std::vector<FixedText> FixedTexts()
{
    std::vector<FixedText> rows = {
        // How the input fields show the values the program sets.
        {"frequency default", static_cast<long double>(3.7), 3, ',', "3,700"},
        {"frequency after one step up", static_cast<long double>(3.7 + 0.1), 3, '.', "3.800"},
        {"frequency maximum", 60.0L, 3, '.', "60.000"},
        {"height default", 3.0L, 1, ',', "3,0"},
        {"height step from a typed 3.05", static_cast<long double>(3.05 + 0.1), 1, '.', "3.1"},

        {"no decimals, half away from zero", 2.5L, 0, '.', "3"},
        {"no decimals, below the half", 0.49L, 0, '.', "0"},
        {"no decimals, half of one", 0.5L, 0, '.', "1"},
        {"zero", 0.0L, 2, '.', "0.00"},
        {"negative zero has no sign", -0.0L, 1, '.', "0.0"},
        {"negative half away from zero", -2.25L, 1, '.', "-2.3"},
        {"negative rounding to zero has no sign", -0.04L, 1, '.', "0.0"},
        {"carry through every digit", 9.9999L, 2, '.', "10.00"},
        {"leading zeros after the point", 0.000123L, 5, '.', "0.00012"},

        // The exact value lies below the half at the 19th decimal, but its 21 significant
        // digits end in ...7665 which then rounds up: both stages must happen, in that order.
        {"21 significant digits decide the half",
         std::ldexp(static_cast<long double>(14202872740672085718ULL), -63), 19, '.',
         "1.5398785480971825767"},

        // A significand wider than 64 bits (binary128) must not be cut to 64 bits: cut, 0.1 gave
        // 0.09999999999999999999 and 0.05 gave 0.0.
        {"0.1 written to 20 decimals", 0.1L, 20, '.', "0.10000000000000000000"},
        {"0.05 lies on the half at 21 digits", 0.05L, 1, '.', "0.1"},

        // Ties at the 21st significant digit go to even; anything behind the 5 rounds up.
        {"2^-31 ties to even at its 21st digit", 0x1p-31L, 30, '.',
         "0.000000000465661287307739257812"},
        {"decimals above 30 clamp", 0x1p-31L, 31, '.', "0.000000000465661287307739257812"},
        {"tie after an odd 21st digit rounds up", 1.0L + 0x3p-21L, 20, '.',
         "1.00000143051147460938"},
        {"near tie with bits behind the digits made rounds up",
         std::ldexp(static_cast<long double>(0xf8338ff4328effa2ULL), -82), 30, '.',
         "0.000003698489298107338716330000"},
    };
    if constexpr (std::numeric_limits<long double>::digits >= 113) {
        // Integers of more than 21 digits, with a fraction behind them: only binary128 has them.
        rows.push_back({"22-digit integer ties to even at 21 digits", 1000000000000000000015.0L, 0,
                        '.', "1000000000000000000020"});
        rows.push_back({"22-digit integer with a fraction rounds up from the tie",
                        1000000000000000000005.5L, 1, '.', "1000000000000000000010.0"});
    }
    rows.insert(
        rows.end(),
        {
            {"decimals below zero clamp", 2.5L, -3, '.', "3"},
            {"NaN gives nothing", std::numeric_limits<long double>::quiet_NaN(), 1, '.', ""},
            {"infinity gives nothing", std::numeric_limits<long double>::infinity(), 1, '.', ""},
        });
    return rows;
}

class FormatFixedTexts : public testing::TestWithParam<FixedText>
{};

TEST_P(FormatFixedTexts, WritesTheText)
{
    const FixedText& row = GetParam();
    EXPECT_EQ(FormatFixed(row.value, row.decimals, row.separator), row.text);
}

INSTANTIATE_TEST_SUITE_P(FixedFormat, FormatFixedTexts, testing::ValuesIn(FixedTexts()), RowName());

// The same texts from the machine-independent form of the calculation's results, at the edges
// of the range and where the exact conversion changes how it works (integer part, fraction,
// both).
struct ExtendedText {
    const char* name;
    ExtendedFloat value;
    int decimals;
    std::string text;
};

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

const ExtendedText kExtendedTexts[] = {
    {"zero", ExtendedFloat{}, 1, "0.0"},
    {"smallest subnormal", ExtendedFloat::fromParts(1, -16445), 30, "0." + std::string(30, '0')},
    {"one", ExtendedFloat{kTop, -63}, 1, "1.0"},
    {"just below one, 21 digits carry to one", ExtendedFloat{kAllOnes, -64}, 3, "1.000"},
    {"just below 2^64, every bit an integer", ExtendedFloat{kAllOnes, 0}, 1,
     "18446744073709551615.0"},
    {"2^70 has 22 digits, the last dropped", ExtendedFloat{kTop, 7}, 0, "1180591620717411303420"},
    {"fraction with 64 bits below the point", ExtendedFloat{kTop | 1, -127}, 30,
     "0.000000000000000000054210108624"},
    {"largest x87 value", ExtendedFloat{kAllOnes, 16383 - 63}, 0,
     "118973149535723176502" + std::string(4912, '0')},
    {"beyond x87 range gives nothing", ExtendedFloat{kTop, 20000}, 1, ""},
    {"2^16384 is beyond the range", ExtendedFloat{kTop, 16384 - 63}, 0, ""},
    {"21 nines carry into a new decade", ExtendedFloat{0xc1a12d2fc3978937, 345}, 0,
     "1" + std::string(123, '0')},
    {"binary128's smallest subnormal", ExtendedFloat::fromParts(1, -16494), 30,
     "0." + std::string(30, '0')},
    {"a bit below binary128's smallest subnormal", ExtendedFloat::fromParts(3, -16495), 30, ""},
    {"lowest bit in the low limb, in range", ExtendedFloat{kTop | 1, -16494}, 2, "0.00"},
    {"lowest bit in the low limb, beyond", ExtendedFloat{kTop | 1, -16495}, 2, ""},
};

class FormatExtendedTexts : public testing::TestWithParam<ExtendedText>
{};

TEST_P(FormatExtendedTexts, WritesTheText)
{
    const ExtendedText& row = GetParam();
    EXPECT_EQ(FormatFixed(row.value, row.decimals, '.'), row.text);
}

INSTANTIATE_TEST_SUITE_P(FixedFormat, FormatExtendedTexts, testing::ValuesIn(kExtendedTexts),
                         RowName());

} // namespace
