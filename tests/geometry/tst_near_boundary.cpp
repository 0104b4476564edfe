#include "emulation_agrees.h"
#include "geometry/dimensions.h"
#include "near_boundary_table.h"

#include <gtest/gtest.h>

// Inputs whose exact side length or feed-point height lies within one 64-bit ulp of a display
// boundary, where any other arithmetic or a formatter that loses bits shows another text: the
// texts must be the ones x87 arithmetic gives, here as on every other machine.
// near_boundary.txt comes from near_boundary_generator and the MPFR reference; its last column
// says which other ways of computing get the row wrong (wider binary128, binary128 cut to 64
// bits when formatted, double only).
TEST(NearBoundary, TextsAsOnX87)
{
    const NearBoundaryTable table = ReadNearBoundaryTable();
    ASSERT_TRUE(table.error.empty()) << table.error;

    long mismatches = 0;
    for (const NearBoundaryRow& row : table.rows) {
        const auto result = ComputeDimensions(row.frequency, row.cornerHeight);
        ASSERT_TRUE(result.has_value()) << row.line;
        const bool same =
            FormatDimension(result->sideLength, '.') == row.side &&
            FormatDimension(result->feedPointHeight, '.') == row.feedPointHeight &&
            FormatDimension(result->feedPointHeight, ',') == WithComma(row.feedPointHeight) &&
            EmulationAgrees(row.frequency, row.cornerHeight, *result);
        if (!same && ++mismatches <= 10)
            ADD_FAILURE() << "differs: " << row.line;
    }
    EXPECT_EQ(mismatches, 0);
}
