/*
 * Runs TextScale once for each table row and compares the factor with the expected one, for
 * ordinary sizes as well as zero, negative and non-finite input.
 */
#include "row_name.h"
#include "window_rules/text_scale.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The user's text in pixels, and how much larger than designed the windows are for it.
struct TextScaleRow {
    const char* name;
    double textPixelSize;
    double scale;
};

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The factor is the pixel size over 12, but at least 1.0: 9 / 12 = 0.75 becomes 1.0. Points turn
// into pixels at 96 dpi, so 14 points are 14 * 96 / 72 = 18.67 pixels, 14 / 9 of 12.
const TextScaleRow kTextScaleRows[] = {
    {"design text leaves the windows as designed", 12.0, 1.0},
    {"smaller text never shrinks them", 9.0, 1.0},
    {"no text size shrinks nothing", 0.0, 1.0},
    {"a negative size shrinks nothing", -24.0, 1.0},
    {"a 14 point font grows them by 14 over 9", 14.0 * 96.0 / 72.0, 14.0 / 9.0},
    {"GNOME's Cantarell 11 grows them by 11 over 9", 11.0 * 96.0 / 72.0, 11.0 / 9.0},
    {"a browser at 200 percent doubles them", 24.0, 2.0},
    {"a minimum font size of 20 pixels", 20.0, 20.0 / 12.0},
    {"a minimum font size of 16 pixels", 16.0, 4.0 / 3.0},
    {"not a number leaves them as designed", std::numeric_limits<double>::quiet_NaN(), 1.0},
    {"an infinite size leaves them as designed", kInfinity, 1.0},
};

class TextScaleTest : public testing::TestWithParam<TextScaleRow>
{};

TEST_P(TextScaleTest, IsTheTextOverTheDesignsNeverBelowOne)
{
    const TextScaleRow& row = GetParam();
    // Allows a difference of a few units in the last place, as the two quotients may round
    // differently.
    EXPECT_DOUBLE_EQ(TextScale(row.textPixelSize), row.scale);
}

INSTANTIATE_TEST_SUITE_P(UsersText, TextScaleTest, testing::ValuesIn(kTextScaleRows), RowName());

} // namespace
