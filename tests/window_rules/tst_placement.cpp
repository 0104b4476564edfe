/*
 * Checks CentredStart one axis at a time against a table: each row gives a span, a window size and
 * the expected corner, and the one test body runs once per row.
 */
#include "row_name.h"
#include "window_rules/placement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A window of width x height centred on the span [left, left + outerWidth) x [top, top +
// outerHeight): where its top-left corner goes.
struct CentredRow {
    const char* name;
    int left, top, outerWidth, outerHeight;
    int width, height;
    int x, y;
};

// Each coordinate is the span's start plus half the difference in size. In the last row y is 100 +
// (200 - 267) / 2 = 100 - 33 = 67, where rounding down would give 66.
const CentredRow kCentredRows[] = {
    {"main_window_on_1280x1024", 0, 0, 1280, 1024, 656, 529, 312, 247},
    {"odd_difference_rounds_down", 0, 0, 1281, 1024, 656, 529, 312, 247},
    {"two_monitors_side_by_side_straddle_the_seam", 0, 0, 3840, 1080, 656, 529, 1592, 275},
    {"desktop_with_a_negative_origin", -1920, 0, 3840, 1080, 656, 529, -328, 275},
    {"top_point_window_over_the_main_window", 312, 247, 656, 529, 480, 405, 400, 309},
    {"butterfly_window_over_the_main_window", 312, 247, 656, 529, 480, 267, 400, 378},
    {"larger_than_the_span_halves_truncate_towards_zero", 100, 100, 300, 200, 480, 267, 10, 67},
};

class CentredStartTest : public testing::TestWithParam<CentredRow>
{};

TEST_P(CentredStartTest, HalvesTheDifferenceOnEachAxis)
{
    const CentredRow& row = GetParam();
    EXPECT_EQ(CentredStart(row.left, row.outerWidth, row.width), row.x);
    EXPECT_EQ(CentredStart(row.top, row.outerHeight, row.height), row.y);
}

INSTANTIATE_TEST_SUITE_P(Windows, CentredStartTest, testing::ValuesIn(kCentredRows), RowName());

} // namespace
