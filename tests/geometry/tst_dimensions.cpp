#include "emulation_agrees.h"
#include "geometry/dimensions.h"
#include "row_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// Rounded to six decimals for comparison with the hand-worked table.
double sixDecimals(const ExtendedFloat& x)
{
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
    ASSERT_TRUE(result.has_value());
    EXPECT_DOUBLE_EQ(sixDecimals(result->sideLength), row.side);
    EXPECT_DOUBLE_EQ(sixDecimals(result->feedPointHeight), row.height);
    EXPECT_EQ(FormatDimension(result->sideLength, '.'), row.sideText);
    EXPECT_EQ(FormatDimension(result->feedPointHeight, '.'), row.heightText);
    EXPECT_EQ(FormatDimension(result->sideLength, ','), WithComma(row.sideText));
    EXPECT_EQ(FormatDimension(result->feedPointHeight, ','), WithComma(row.heightText));
}

INSTANTIATE_TEST_SUITE_P(Dimensions, WorkedValues, testing::ValuesIn(kWorkedValues), RowName());

struct GuardCase {
    const char* name;
    double frequency;
    double cornerHeight;
    bool accepted;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();
constexpr double kLargest = std::numeric_limits<double>::max();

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
    std::string text;
};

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

} // namespace
