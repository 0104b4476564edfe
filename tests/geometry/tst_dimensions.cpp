/*
 * Checks four things against tables of rows: the antenna dimensions computed from frequency and
 * corner height, the texts written for them, the conversion of long double into ExtendedFloat, and
 * the thread's floating-point state that the calculation relies on. Each table feeds a
 * parameterized fixture, so a new case is a new row, not a new test body. The rows are independent
 * of one another. Only the last group changes state that outlives a test body, the rounding mode
 * and the x87 control word, and its fixture saves both before a row and puts them back afterwards.
 */
#include "emulation_agrees.h"
#include "geometry/dimensions.h"
#include "geometry/floating_point.h"
#include "geometry/x87_control_word.h"
#include "row_name.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Rounded to six decimals for comparison with the hand-worked table.
double sixDecimals(const ExtendedFloat& x)
{
    // Dividing a whole number by 1e6 last gives the double nearest to the six-decimal value, which
    // is also what the table's literal gives. For 3.7 MHz, 13.50414414... becomes 13504144, then
    // 13.504144.
    return std::round(static_cast<double>(x.toLongDouble()) * 1e6) / 1e6;
}

struct WorkedValue {
    const char* name;
    double frequency;
    double cornerHeight;
    double side;
    double height;
    const char* sideText;
    const char* heightText;
};

// The side is 299.792 / frequency / 6, and the height is the side over √2 plus the corner height.
// For the first row 299.792 / 3.7 / 6 = 13.504144, and 9.548872 + 3 = 12.548872. A changed corner
// height therefore moves only the height: 0.1 instead of 3 gives 9.648872 with the same side.
const WorkedValue kWorkedValues[] = {
    {"defaults 3.7 MHz 3 m", 3.7, 3.0, 13.504144, 12.548872, "13.5m", "12.5m"},
    {"lowest frequency, zero decimal", 1.0, 3.0, 49.965333, 38.330826, "50.0m", "38.3m"},
    {"highest frequency, leading zero", 60.0, 3.0, 0.832756, 3.588847, "0.8m", "3.6m"},
    {"80 m band low edge", 3.5, 3.0, 14.275810, 13.094522, "14.3m", "13.1m"},
    {"40 m band", 7.1, 3.0, 7.037371, 7.976173, "7.0m", "8.0m"},
    {"30 m band", 10.1, 3.0, 4.947063, 6.498102, "4.9m", "6.5m"},
    {"20 m band", 14.2, 3.0, 3.518685, 5.488086, "3.5m", "5.5m"},
    {"17 m band", 18.1, 3.0, 2.760516, 4.951979, "2.8m", "5.0m"},
    {"10 m band", 28.5, 3.0, 1.753170, 4.239678, "1.8m", "4.2m"},
    {"6 m band, 1.0m", 50.0, 3.0, 0.999307, 3.706617, "1.0m", "3.7m"},
    {"largest side and height", 1.0, 10.0, 49.965333, 45.330826, "50.0m", "45.3m"},
    {"smallest side and height", 60.0, 0.1, 0.832756, 0.688847, "0.8m", "0.7m"},
    {"default frequency, lowest corners", 3.7, 0.1, 13.504144, 9.648872, "13.5m", "9.6m"},
    {"default frequency, highest corners", 3.7, 10.0, 13.504144, 19.548872, "13.5m", "19.5m"},
};

class WorkedValues : public testing::TestWithParam<WorkedValue>
{};

TEST_P(WorkedValues, AsWorkedByHand)
{
    const WorkedValue& row = GetParam();
    const auto result = ComputeDimensions(row.frequency, row.cornerHeight);
    // Has to be an ASSERT: the lines below dereference the optional, so the test must stop here
    // when it is empty.
    ASSERT_TRUE(result.has_value());
    EXPECT_DOUBLE_EQ(sixDecimals(result->sideLength), row.side);
    EXPECT_DOUBLE_EQ(sixDecimals(result->feedPointHeight), row.height);
    EXPECT_EQ(FormatDimension(result->sideLength, '.'), row.sideText);
    EXPECT_EQ(FormatDimension(result->feedPointHeight, '.'), row.heightText);
    // WithComma replaces the first point and does not check that there is one, so every text in
    // the table must contain a point.
    EXPECT_EQ(FormatDimension(result->sideLength, ','), WithComma(row.sideText));
    EXPECT_EQ(FormatDimension(result->feedPointHeight, ','), WithComma(row.heightText));
}

INSTANTIATE_TEST_SUITE_P(Dimensions, WorkedValues, testing::ValuesIn(kWorkedValues), RowName());

struct GuardCase {
    const char* name;
    double frequency;
    double cornerHeight;
    // Whether ComputeDimensions must return a value for this pair; one bad input is enough for
    // false.
    bool accepted;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The smallest positive double, 2^-1074, a subnormal. It also serves as a row of the long double
// conversions below.
constexpr double kTiny = std::numeric_limits<double>::denorm_min();
constexpr double kLargest = std::numeric_limits<double>::max();

// Negative zero compares equal to zero, and NaN fails every ordered comparison, so a guard has to
// refuse both without relying on the sign. The accepted extremes go beyond what double could
// carry: 299.792 / 2^-1074 / 6 is about 2^1080, past double's limit of 2^1024, and its square is
// larger still.
const GuardCase kGuardCases[] = {
    {"zero frequency", 0.0, 3.0, false},
    {"negative zero frequency", -0.0, 3.0, false},
    {"negative frequency", -3.7, 3.0, false},
    {"zero height", 3.7, 0.0, false},
    {"negative height", 3.7, -0.1, false},
    {"both zero", 0.0, 0.0, false},
    {"NaN frequency", kNaN, 3.0, false},
    {"NaN height", 3.7, kNaN, false},
    {"infinite frequency", kInfinity, 3.0, false},
    {"infinite height", 3.7, kInfinity, false},
    {"minus infinity", -kInfinity, -kInfinity, false},
    {"smallest positive frequency", kTiny, 3.0, true},
    {"smallest positive height", 3.7, kTiny, true},
    {"largest frequency", kLargest, 3.0, true},
    {"largest height", 3.7, kLargest, true},
};

class GuardRejects : public testing::TestWithParam<GuardCase>
{};

TEST_P(GuardRejects, OnlyPositiveFiniteInputs)
{
    const GuardCase& row = GetParam();
    const auto result = ComputeDimensions(row.frequency, row.cornerHeight);
    // Compares in both directions, so a guard that refuses too much fails as well as one that lets
    // too much through.
    ASSERT_EQ(result.has_value(), row.accepted);
    if (result) {
        // Extended range keeps even the extremes finite and positive, so they format.
        EXPECT_NE(result->sideLength.significand, 0u);
        EXPECT_NE(result->feedPointHeight.significand, 0u);
        EXPECT_FALSE(FormatDimension(result->sideLength, '.').empty());
        EXPECT_FALSE(FormatDimension(result->feedPointHeight, '.').empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Dimensions, GuardRejects, testing::ValuesIn(kGuardCases), RowName());

struct DimensionText {
    const char* name;
    ExtendedFloat metres;
    char separator;
    // A std::string rather than a literal because the last row builds its 4933-digit number at run
    // time.
    std::string text;
};

// The L suffix matters: without it the literal is rounded to double first, and that decides the
// rows near a half. Double 0.35 is 0.34999999999999997..., still below the half at 21 significant
// digits, so it gives 0.3, while double 0.05 is 0.05000000000000000277... and gives 0.1.
const DimensionText kDimensionTexts[] = {
    {"exact half rounds up", ExtendedFloat::fromLongDouble(12.25L), '.', "12.3m"},
    {"exact half rounds up again", ExtendedFloat::fromLongDouble(12.75L), '.', "12.8m"},
    {"half below one", ExtendedFloat::fromLongDouble(0.25L), '.', "0.3m"},
    {"no rounding needed", ExtendedFloat::fromLongDouble(2.5L), '.', "2.5m"},
    {"double 0.35 lies below the half", ExtendedFloat::fromLongDouble(0.35), '.', "0.3m"},
    {"double 9.95 lies below the half", ExtendedFloat::fromLongDouble(9.95), '.', "9.9m"},
    {"double 99.95 carries into a new digit", ExtendedFloat::fromLongDouble(99.95), '.', "100.0m"},
    {"double 0.05 lies above the half", ExtendedFloat::fromLongDouble(0.05), '.', "0.1m"},
    {"zero decimal written", ExtendedFloat::fromLongDouble(50.0L), '.', "50.0m"},
    {"leading zero written", ExtendedFloat::fromLongDouble(0.8L), '.', "0.8m"},
    {"rounds to zero", ExtendedFloat::fromLongDouble(0.04L), '.', "0.0m"},
    {"comma separator", ExtendedFloat::fromLongDouble(13.504144L), ',', "13,5m"},
    {"no digit grouping", ExtendedFloat::fromLongDouble(1234567.89L), '.', "1234567.9m"},
    {"huge value written out in full", ExtendedFloat::fromLongDouble(1e25L), '.',
     "10000000000000000000000000.0m"},
    {"tiny value", ExtendedFloat::fromLongDouble(1e-30L), '.', "0.0m"},
    {"largest extended value has no exponent", ExtendedFloat{~std::uint64_t{0}, 16383 - 63}, ',',
     "118973149535723176502" + std::string(4912, '0') + ",0m"},
};

class FormatDimensionTexts : public testing::TestWithParam<DimensionText>
{};

TEST_P(FormatDimensionTexts, WritesTheText)
{
    EXPECT_EQ(FormatDimension(GetParam().metres, GetParam().separator), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Dimensions, FormatDimensionTexts, testing::ValuesIn(kDimensionTexts),
                         RowName());

// The calculation's form of a long double: 64-bit significand with its top bit set.
struct FromLongDoubleRow {
    const char* name;
    long double value;
    ExtendedFloat extended;
};

// The top bit of the significand, set in the normalized form of every non-zero value. One is
// therefore 2^63 with exponent -63.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// Built by a function because the rows depend on how many significand bits long double has on the
// platform.
std::vector<FromLongDoubleRow> FromLongDoubleRows()
{
    // Each value is significand × 2^exponent. Three quarters is 3·2^62 × 2^-64. The largest double
    // has 53 one bits, moved up by 11 to fill the 64, hence the exponent 1024 - 64. The subnormal
    // is normalized too: 2^63 × 2^-1137 = 2^-1074.
    std::vector<FromLongDoubleRow> rows = {
        {"zero", 0.0L, ExtendedFloat{}},
        {"one", 1.0L, ExtendedFloat{kTop, -63}},
        {"three quarters", 0.75L, ExtendedFloat{kTop | (kTop >> 1), -64}},
        {"largest double", std::numeric_limits<double>::max(),
         ExtendedFloat{~std::uint64_t{0} << 11, 1024 - 64}},
        {"smallest double subnormal", kTiny, ExtendedFloat{kTop, -1074 - 63}},
    };
    // With fewer than 64 digits ~0ULL would already round to 2^64 in the cast, and the expected
    // all-ones significand could not arise.
    if constexpr (std::numeric_limits<long double>::digits >= 64) {
        rows.push_back({"every one of 64 bits kept",
                        std::ldexp(static_cast<long double>(~0ULL), -64),
                        ExtendedFloat{~std::uint64_t{0}, -64}});
    }
    // With exactly 64 digits these sums would be rounded before the conversion saw them, so the
    // rows need a wider type.
    if constexpr (std::numeric_limits<long double>::digits > 64) {
        // Bits below the 64th (binary128): rounded to nearest, ties to even.
        rows.push_back({"half below the 64th bit ties to even, down", 1.0L + std::ldexp(1.0L, -64),
                        ExtendedFloat{kTop, -63}});
        // Just above 1 the 64-bit steps are 2^-63, so 3·2^-64 is one and a half steps. The tie
        // lies between kTop | 1 and kTop | 2, and the even one wins.
        rows.push_back({"half below the 64th bit ties to even, up", 1.0L + std::ldexp(3.0L, -64),
                        ExtendedFloat{kTop | 2, -63}});
        // Just below 1 the steps are 2^-64, and 2^-70 is far less than half of one. Rounding up
        // overflows a significand of all ones, so it must become kTop with the exponent raised
        // from -64 to -63.
        rows.push_back({"rounding up reaches the next binade", 1.0L - std::ldexp(1.0L, -70),
                        ExtendedFloat{kTop, -63}});
    }
    return rows;
}

class FromLongDouble : public testing::TestWithParam<FromLongDoubleRow>
{};

TEST_P(FromLongDouble, KeepsTheValueInOneForm)
{
    EXPECT_EQ(ExtendedFloat::fromLongDouble(GetParam().value), GetParam().extended);
}

INSTANTIATE_TEST_SUITE_P(ExtendedFloat, FromLongDouble, testing::ValuesIn(FromLongDoubleRows()),
                         RowName());

// The thread's floating-point state: whatever it was, PrepareFloatingPoint leaves round to
// nearest and, on x87, a 64-bit significand with everything else in the control word as it was;
// ExtendedPrecisionInEffect says whether that state holds. Each row sets the state itself,
// and the fixture puts the thread's own state back.
#if defined(__x86_64__) || defined(__i386__)
using namespace x87;
#endif

struct FloatingPointState {
    const char* name;
    int roundingMode; // fesetround's, set first
#if defined(__x86_64__) || defined(__i386__)
    unsigned short controlWord; // then the x87 unit's own
#endif
    // What ExtendedPrecisionInEffect must say before PrepareFloatingPoint has run.
    bool prepared;
};

// Only the row with both 64-bit precision and rounding to nearest counts as prepared. The x87 rows
// keep exceptions masked, since the inexact sums in the test would otherwise trap.
const FloatingPointState kFloatingPointStates[] = {
#if defined(__x86_64__) || defined(__i386__)
    {"extended precision to nearest", FE_TONEAREST, kExceptionsMasked | kPrecision64Bits, true},
    {"Windows thread start, 53 bits", FE_TONEAREST, kExceptionsMasked | kPrecision53Bits, false},
    {"24 bits", FE_TONEAREST, kExceptionsMasked | kPrecision24Bits, false},
    {"x87 rounds upwards", FE_TONEAREST, kExceptionsMasked | kPrecision64Bits | kRoundUpward,
     false},
    {"x87 rounds toward zero", FE_TONEAREST,
     kExceptionsMasked | kPrecision64Bits | kRoundTowardZero, false},
    {"other bits are kept", FE_TONEAREST, kExceptionsMasked | kPrecision53Bits | kInfinityControl,
     false},
    {"rounding upwards everywhere", FE_UPWARD, kExceptionsMasked | kPrecision64Bits | kRoundUpward,
     false},
#else
    {"to nearest", FE_TONEAREST, true},
    {"rounding upwards", FE_UPWARD, false},
    {"rounding downwards", FE_DOWNWARD, false},
#endif
};

class FloatingPointStates : public testing::TestWithParam<FloatingPointState>
{
protected:
    // Both saves come before the first change, because fesetround can alter the x87 rounding bits
    // as well. TearDown also runs after a skip, so a mode that was only partly taken is still
    // undone.
    void SetUp() override
    {
        m_rounding = std::fegetround();
#if defined(__x86_64__) || defined(__i386__)
        m_control = ControlWord();
#endif
        // WebAssembly rounds to nearest only: its fesetround refuses the others, or takes them
        // and leaves the mode as it was.
        if (std::fesetround(GetParam().roundingMode) != 0 ||
            std::fegetround() != GetParam().roundingMode)
            GTEST_SKIP() << "no such rounding mode here";
#if defined(__x86_64__) || defined(__i386__)
        // Must follow fesetround, which would otherwise overwrite the rounding bits of the row.
        // This order lets a row have the x87 unit round upwards although fesetround asked for
        // nearest.
        SetControlWord(GetParam().controlWord);
#endif
    }
    // Same order as in SetUp, so the saved control word has the last say over the x87 bits.
    void TearDown() override
    {
        std::fesetround(m_rounding);
#if defined(__x86_64__) || defined(__i386__)
        SetControlWord(m_control);
#endif
    }

private:
    int m_rounding = FE_TONEAREST;
#if defined(__x86_64__) || defined(__i386__)
    unsigned short m_control = 0;
#endif
};

TEST_P(FloatingPointStates, PreparedAsTheCalculationNeeds)
{
    EXPECT_EQ(ExtendedPrecisionInEffect(), GetParam().prepared);
    PrepareFloatingPoint();
    EXPECT_TRUE(ExtendedPrecisionInEffect());
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
#if defined(__x86_64__) || defined(__i386__)
    const auto others =
        static_cast<unsigned short>(GetParam().controlWord & ~(kPrecisionMask | kRoundingMask));
    // No rounding bits are expected, since x87 codes round to nearest as zero. The row with
    // kInfinityControl must thus end with that bit and the exception masks kept, and 53 bits
    // replaced by 64.
    EXPECT_EQ(ControlWord(), others | kPrecision64Bits);
    // What the unit computes, whatever the control word's bits are named: a 64-bit significand
    // keeps 1 + 2^-63, and to nearest (ties to even) drops half a unit either side of 1.
    volatile long double longOne = 1.0L;
    // The volatile operand keeps the compiler from working out the sum itself. At 53 or 24 bits
    // the sum would fall back to 1.
    EXPECT_NE(longOne + 0x1p-63L, 1.0L);
    // Rounding upwards would give 1 + 2^-63 here.
    EXPECT_EQ(longOne + 0x1p-64L, 1.0L);
    // Below 1 the steps are half as large, so half a unit is 2^-65. Rounding toward zero would
    // give 1 - 2^-64.
    EXPECT_EQ(longOne - 0x1p-65L, 1.0L);
#endif
    // Double arithmetic (SSE where there is x87) rounds to nearest too: 1 + 2^-60 is 1.
    volatile double one = 1.0;
    volatile double tiny = 0x1p-60;
    // Fails if doubles round upwards, which would give 1 + 2^-52; the subtraction after it catches
    // rounding downwards or toward zero, which would give 1 - 2^-53.
    EXPECT_EQ(one + tiny, 1.0);
    EXPECT_EQ(one - tiny, 1.0);
}

INSTANTIATE_TEST_SUITE_P(FloatingPoint, FloatingPointStates,
                         testing::ValuesIn(kFloatingPointStates), RowName());

} // namespace
