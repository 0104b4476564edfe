#include "emulation_agrees.h"
#include "geometry/dimensions.h"
#include "mpfr_reference.h"

#include <gtest/gtest.h>

#include <iomanip>

// Every value the two input fields can hold on their grids (frequency 1.000 … 60.000 by 0.001,
// corner height 0.1 … 10.0 by 0.1) against the MPFR reference: the extended-precision results
// bit for bit and the seven texts digit for digit.
TEST(GridAgainstReference, EveryGridInput)
{
    MpfrReference reference;
    long mismatches = 0;

    for (int thousandths = 1000; thousandths <= 60000; ++thousandths) {
        // Dividing two exact integers gives the double nearest to the decimal, as reading the
        // field's text does.
        const double frequency = thousandths / 1000.0;
        reference.setFrequency(frequency);
        const std::string sideText = reference.sideText('.');
        const bool sideCommaSame = ComputeDimensions(frequency, 1.0).has_value() &&
                                   FormatDimension(ComputeDimensions(frequency, 1.0)->sideLength,
                                                   ',') == WithComma(sideText);
        if (!sideCommaSame && ++mismatches <= 10)
            ADD_FAILURE() << "comma text differs at f = " << std::fixed << std::setprecision(3)
                          << frequency << " MHz";

        for (int tenths = 1; tenths <= 100; ++tenths) {
            const double height = tenths / 10.0;
            const auto result = ComputeDimensions(frequency, height);
            ASSERT_TRUE(result.has_value());
            const std::string heightText = reference.feedPointText(height, '.');
            const bool same =
                result->sideLength == reference.sideLength() &&
                result->feedPointHeight == reference.feedPointHeight(height) &&
                FormatDimension(result->sideLength, '.') == sideText &&
                FormatDimension(result->feedPointHeight, '.') == heightText &&
                FormatDimension(result->feedPointHeight, ',') == WithComma(heightText) &&
                EmulationAgrees(frequency, height, *result);
            if (!same && ++mismatches <= 10)
                ADD_FAILURE() << "mismatch at f = " << std::fixed << std::setprecision(3)
                              << frequency << " MHz, h = " << std::setprecision(1) << height
                              << " m";
        }
    }
    EXPECT_EQ(mismatches, 0);
}
