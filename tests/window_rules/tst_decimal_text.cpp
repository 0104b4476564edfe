/*
 * Checks how a text is read as a decimal number and how a system's setting is reduced to one
 * separator character. Both run from tables: a row holds the input and the exact result, and an
 * empty optional stands for a text that is no number. The parser takes the separator as an
 * argument, so the same text can be a number in one row and none in another.
 */
#include "row_name.h"
#include "window_rules/decimal_separator.h"
#include "window_rules/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

struct ParseRow {
    const char* name;
    std::u16string text;
    char16_t separator;
    std::optional<double> value; // none: no number
};

// Builds the numbers with hundreds of digits that lie beyond the range of a double.
std::u16string Repeated(std::size_t count, char16_t c)
{
    return std::u16string(count, c);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A number out of range still counts as a number: it reads as infinity or as zero and keeps its
// sign. In the subnormal row 323 zeros follow the separator, so the first 4 stands for 4e-324 and
// the whole for about 4.94e-324.
const ParseRow kParseRows[] = {
    {"comma_3_7", u"3,7", u',', 3.7},
    {"point_3_7", u"3.7", u'.', 3.7},
    {"point_in_comma_locale", u"3.7", u',', std::nullopt},
    {"comma_in_point_locale", u"3,7", u'.', std::nullopt},
    {"not_rounded_to_the_shown_decimals", u"3,25", u',', 3.25},
    {"integer", u"7", u',', 7.0},
    {"trailing_separator", u"7,", u',', 7.0},
    {"leading_separator", u",5", u',', 0.5},
    {"plus_sign", u"+4,5", u',', 4.5},
    {"minus_sign", u"-4,5", u',', -4.5},
    {"blanks_around", u" \t 12,5 \n", u',', 12.5},
    {"leading_zeros", u"0003,700", u',', 3.7},
    {"correctly_rounded_long_fraction", u"0,1000000000000000055511151231257827", u',', 0.1},
    {"huge_reads_as_infinity", Repeated(400, u'9'), u',', kInfinity},
    {"huge_negative", u"-" + Repeated(400, u'9'), u',', -kInfinity},
    {"tiny_reads_as_zero", u"0," + Repeated(400, u'0') + u"1", u',', 0.0},
    {"tiny_negative_reads_as_negative_zero", u"-0," + Repeated(400, u'0') + u"1", u',', -0.0},
    {"smallest_subnormal", u"0," + Repeated(323, u'0') + u"49406564584124654", u',',
     std::numeric_limits<double>::denorm_min()},

    {"empty", u"", u',', std::nullopt},
    {"blanks_only", u"   ", u',', std::nullopt},
    {"lone_sign", u"-", u',', std::nullopt},
    {"lone_separator", u",", u',', std::nullopt},
    {"two_signs", u"+-3", u',', std::nullopt},
    {"sign_after_digits", u"3-", u',', std::nullopt},
    {"two_separators", u"3,7,1", u',', std::nullopt},
    {"letters", u"3a", u',', std::nullopt},
    {"exponent", u"1e2", u'.', std::nullopt},
    {"blank_inside", u"3 700", u',', std::nullopt},
    {"no_break_space_grouping", u"1\u00a0000", u',', std::nullopt},
    {"Arabic_Indic_digits", u"\u0663\u066b\u0667", u',', std::nullopt},
    {"full_width_digit", u"\uff13", u'.', std::nullopt},
    {"inf", u"inf", u'.', std::nullopt},
    {"nan", u"nan", u'.', std::nullopt},
    {"hex", u"0x10", u'.', std::nullopt},
};

class ParseDecimalTextTest : public testing::TestWithParam<ParseRow>
{};

TEST_P(ParseDecimalTextTest, ReadsTheNumberOrNone)
{
    const ParseRow& row = GetParam();
    const std::optional<double> parsed = ParseDecimalText(row.text, row.separator);
    // Has to stop the test on a mismatch, because the row's value is read below and may be empty.
    ASSERT_EQ(parsed.has_value(), row.value.has_value());
    if (parsed) {
        EXPECT_EQ(*parsed, *row.value);
        // -0.0 and 0.0 compare equal, so the sign is compared on its own; the tiny negative row
        // depends on it.
        EXPECT_EQ(std::signbit(*parsed), std::signbit(*row.value));
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseDecimalTextTest, testing::ValuesIn(kParseRows), RowName());

// Windows' LOCALE_SDECIMAL is free text of up to three characters that users type themselves;
// a browser's language gives its decimal symbol the same way.
struct SettingRow {
    const char* name;
    std::u16string setting;
    char separator;
};

// The first character alone decides: \",.,\" gives a comma, while a blank followed by a comma
// gives the point. Digits and signs are refused because they would be ambiguous inside a number.
const SettingRow kSettingRows[] = {
    {"point", u".", '.'},
    {"comma", u",", ','},
    {"apostrophe_taken_as_it_is", u"'", '\''},
    {"empty_gives_point", u"", '.'},
    {"longer_setting_its_first_character", u",.,", ','},
    {"Arabic_decimal_separator_becomes_comma", u"\u066B", ','},
    {"other_non_ASCII_gives_point", u"\u00B7", '.'},
    {"full_width_comma_gives_point", u"\uFF0C", '.'},
    {"digit_would_be_read_as_a_number", u"5", '.'},
    {"minus_would_be_read_as_a_sign", u"-", '.'},
    {"blank_gives_point", u" ,", '.'},
};

class DecimalSeparatorOfSettingTest : public testing::TestWithParam<SettingRow>
{};

TEST_P(DecimalSeparatorOfSettingTest, ChoosesOneAsciiCharacter)
{
    EXPECT_EQ(DecimalSeparatorOfSetting(GetParam().setting), GetParam().separator);
}

INSTANTIATE_TEST_SUITE_P(Settings, DecimalSeparatorOfSettingTest, testing::ValuesIn(kSettingRows),
                         RowName());

} // namespace
