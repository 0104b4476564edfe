/*
 * Exercises a single number field as its widget would use it: reading texts, writing values,
 * stepping, filtering typed characters and marking texts that are no number. The field keeps the
 * last number it could read, and value() gives it within the limits; a text that is no number
 * leaves it as it was. The separator decides what counts as a number, so it is set before the
 * first text is read. Whether a bad text is marked depends also on how it got there and on whether
 * the focus has left since.
 */
#include "row_name.h"
#include "window_rules/number_field.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The main window's two fields.
constexpr NumberFieldSettings kFrequency{3, 0.1, 1.0, 60.0};
// In order: decimal places, step, minimum, maximum.
constexpr NumberFieldSettings kHeight{1, 0.1, 0.1, 10.0};

// Sets the separator before a text is read, as a later change does not reread what was read
// earlier.
NumberField FieldWith(const NumberFieldSettings& settings, char separator)
{
    NumberField field(settings);
    field.setDecimalSeparator(separator);
    return field;
}

// What value() gives after the field has read each of `texts` in turn.
struct ReadRow {
    const char* name;
    NumberFieldSettings settings;
    // May be empty, for a field that has read nothing.
    std::vector<std::u16string> texts;
    double value;
};

// A field that has read nothing holds zero, which the frequency's minimum raises to 1.0. Limits
// clamp only if the minimum lies below the maximum: with 10.0 and 1.0 reversed, -3 stays -3.
const ReadRow kReadRows[] = {
    {"number_not_rounded_to_the_decimals", kHeight, {u"3,25"}, 3.25},
    {"below_the_minimum_gives_the_minimum", kFrequency, {u"0"}, 1.0},
    {"above_the_maximum_gives_the_maximum", kFrequency, {u"75"}, 60.0},
    {"negative_gives_the_minimum", kHeight, {u"-5"}, 0.1},
    {"infinity_gives_the_maximum", kFrequency, {std::u16string(400, u'9')}, 60.0},
    {"nothing_read_yet_gives_zero_clamped", kFrequency, {}, 1.0},
    {"empty_text_keeps_the_previous_value", kFrequency, {u"7", u""}, 7.0},
    {"lone_sign_keeps_the_previous_value", kFrequency, {u"7", u"-"}, 7.0},
    {"letters_keep_the_previous_value", kFrequency, {u"5", u"5a"}, 5.0},
    {"full_stop_in_a_comma_field_keeps_the_previous_value", kFrequency, {u"3,7", u"3.9"}, 3.7},
    {"previous_value_is_the_unclamped_one", kFrequency, {u"75", u"x"}, 60.0},
    {"equal_limits_do_not_clamp", {2, 1.0, 5.0, 5.0}, {u"7"}, 7.0},
    {"reversed_limits_do_not_clamp", {2, 1.0, 10.0, 1.0}, {u"-3"}, -3.0},
};

class NumberFieldReadTest : public testing::TestWithParam<ReadRow>
{};

// Exact comparison is right here, since a number read is kept as it is and not rounded to the
// field's decimals: 3,25 stays 3.25 with one decimal.
TEST_P(NumberFieldReadTest, ValueIsTheLastNumberClamped)
{
    const ReadRow& row = GetParam();
    NumberField field = FieldWith(row.settings, ',');
    for (const std::u16string& text : row.texts)
        field.readText(text);
    EXPECT_EQ(field.value(), row.value);
}

INSTANTIATE_TEST_SUITE_P(Texts, NumberFieldReadTest, testing::ValuesIn(kReadRows), RowName());

TEST(NumberFieldSeparator, NewSeparatorTakesEffectAtTheNextRead)
{
    NumberField field = FieldWith(kFrequency, ',');
    field.readText(u"4,5");
    // The number already read survives the change; only texts read from here on are judged by the
    // new separator.
    field.setDecimalSeparator('.');
    EXPECT_EQ(field.value(), 4.5);
    field.readText(u"4,5");
    EXPECT_EQ(field.value(), 4.5); // no number with '.': kept
    field.readText(u"5.5");
    EXPECT_EQ(field.value(), 5.5);
}

// The text the program writes for a value.
struct TextRow {
    const char* name;
    NumberFieldSettings settings;
    char separator;
    double value;
    const char* text;
};

// Halves are rounded away from zero: 2.5 gives 3, and -2.25 with one decimal gives -2.3. Both are
// exact in binary, so these are true ties. A value outside the limits is written as the limit,
// 75.0 as 60,000, and the decimals are held between 0 and 20.
const TextRow kTextRows[] = {
    {"frequency_start", kFrequency, ',', 3.7, "3,700"},
    {"height_start", kHeight, ',', 3.0, "3,0"},
    {"decimal_point", kFrequency, '.', 3.7, "3.700"},
    {"above_the_maximum_writes_the_maximum", kFrequency, ',', 75.0, "60,000"},
    {"below_the_minimum_writes_the_minimum", kFrequency, ',', 0.0, "1,000"},
    {"no_grouping", {2, 1.0, 0.0, 1e9}, ',', 1234567.891, "1234567,89"},
    {"no_decimals_half_away_from_zero", {0, 1.0, 0.0, 10.0}, '.', 2.5, "3"},
    {"negative_value", {1, 1.0, -10.0, 10.0}, '.', -2.25, "-2.3"},
    {"decimals_above_20_write_20", {25, 1.0, 0.0, 10.0}, '.', 0.5, "0.50000000000000000000"},
    {"negative_decimals_write_none", {-3, 1.0, 0.0, 10.0}, '.', 2.4, "2"},
    {"equal_limits_do_not_clamp", {2, 1.0, 5.0, 5.0}, ',', 7.0, "7,00"},
};

class NumberFieldTextTest : public testing::TestWithParam<TextRow>
{};

TEST_P(NumberFieldTextTest, FixedPointWithTheDecimalsAndSeparator)
{
    const TextRow& row = GetParam();
    // The value is passed in and the field has read nothing, so the text depends on the argument,
    // the settings and the separator alone.
    EXPECT_EQ(FieldWith(row.settings, row.separator).textFor(row.value), row.text);
}

INSTANTIATE_TEST_SUITE_P(Values, NumberFieldTextTest, testing::ValuesIn(kTextRows), RowName());

struct PlacesRow {
    const char* name;
    int requested;
    int kept;
};

const PlacesRow kPlacesRows[] = {
    {"negative_gives_none", -1, 0},        {"none", 0, 0}, {"three", 3, 3}, {"twenty", 20, 20},
    {"above_twenty_gives_twenty", 21, 20},
};

class NumberFieldPlacesTest : public testing::TestWithParam<PlacesRow>
{};

// The places can come in through the setter or through the constructor, and both ways must apply
// the same limits.
TEST_P(NumberFieldPlacesTest, KeptWithinZeroToTwenty)
{
    const PlacesRow& row = GetParam();
    NumberField set;
    set.setDecimalPlaces(row.requested);
    EXPECT_EQ(set.settings().decimalPlaces, row.kept);
    const NumberField constructed({row.requested, 1.0, 0.0, 1.0});
    EXPECT_EQ(constructed.settings().decimalPlaces, row.kept);
}

INSTANTIATE_TEST_SUITE_P(Places, NumberFieldPlacesTest, testing::ValuesIn(kPlacesRows), RowName());

// A step from the text the field holds; none where the text would stay as it is.
struct StepRow {
    const char* name;
    NumberFieldSettings settings;
    char separator;
    // Serves twice: the field reads it, and the step compares its own result with it.
    std::u16string text; // read, and the field's text at the step
    int steps;
    std::optional<std::string> stepped;
};

// The step starts from the clamped value: 0 counts as 1.0 and goes to 1,100. The result is clamped
// again: 0,15 less 0.1 would be 0.05 and becomes 0,1. At the maximum \"60,000\" would not change
// and gives none, while \"60\" is rewritten as 60,000.
const StepRow kStepRows[] = {
    {"frequency_up", kFrequency, ',', u"3,700", 1, "3,800"},
    {"height_down", kHeight, ',', u"3,0", -1, "2,9"},
    {"decimal_point", kFrequency, '.', u"3.700", 1, "3.800"},
    {"several_steps_at_once", kFrequency, ',', u"3,700", 3, "4,000"},
    {"from_a_typed_value_rounded_after", kHeight, ',', u"3,25", 1, "3,4"},
    {"from_a_clamped_value", kFrequency, ',', u"0", 1, "1,100"},
    {"below_the_minimum_clamps", kHeight, ',', u"0,15", -1, "0,1"},
    {"from_the_value_before_a_text_that_is_no_number", kFrequency, ',', u"abc", 1, "3,800"},
    {"at_the_maximum_none", kFrequency, ',', u"60,000", 1, std::nullopt},
    {"at_the_minimum_none", kHeight, ',', u"0,1", -1, std::nullopt},
    {"limit_written_otherwise_is_rewritten", kFrequency, ',', u"60", 1, "60,000"},
    {"beyond_the_limit_is_rewritten", kFrequency, ',', u"75", 1, "60,000"},
};

class NumberFieldStepTest : public testing::TestWithParam<StepRow>
{};

TEST_P(NumberFieldStepTest, SteppedTextOrNone)
{
    const StepRow& row = GetParam();
    NumberField field = FieldWith(row.settings, row.separator);
    // Written with the row's own separator so that it is read as a number. The row with \"abc\"
    // needs it: the step then starts from 3.7 and gives 3,800.
    field.readText(row.separator == '.' ? u"3.7" : u"3,7"); // the start value
    field.readText(row.text);
    // The row's text is passed as the field's present text, because none is returned when the new
    // text would equal it.
    EXPECT_EQ(field.steppedText(row.steps, row.text), row.stepped);
}

INSTANTIATE_TEST_SUITE_P(Steps, NumberFieldStepTest, testing::ValuesIn(kStepRows), RowName());

// What typing keeps of the characters typed.
struct TypedRow {
    const char* name;
    char separator;
    std::u16string typed;
    std::u16string kept;
};

// Comma and full stop both type the field's separator, whichever it is. With an apostrophe as
// separator, 1'2.3,4 becomes 1'2'3'4, while letters and blanks vanish: \"1x4 a,Q2\" leaves 14,2.
const TypedRow kTypedRows[] = {
    {"digits", ',', u"0123456789", u"0123456789"},
    {"signs", ',', u"+-", u"+-"},
    {"full_stop_types_the_comma", ',', u"3.2", u"3,2"},
    {"comma_types_the_full_stop", '.', u"3,2", u"3.2"},
    {"separator_itself", ',', u"3,2", u"3,2"},
    {"other_separator_types_it_too", '\'', u"1'2.3,4", u"1'2'3'4"},
    {"letters_and_blanks_dropped", ',', u"1x4 a,Q2", u"14,2"},
    {"enter_escape_and_tab_dropped", ',', u"\r\n\x1b\t", u""},
    {"non_ASCII_digits_dropped", ',', u"\u0663\uff13", u""},
    {"look_alike_separators_dropped", ',', u"\uff0c\u066b\u00b7", u""},
    {"nothing_typed", ',', u"", u""},
};

class NumberFieldTypedTest : public testing::TestWithParam<TypedRow>
{};

// Typing filters single characters and does not ask whether they form a number: \"+-\" passes here
// although it cannot be read as one.
TEST_P(NumberFieldTypedTest, KeepsDigitsSignsAndSeparator)
{
    const TypedRow& row = GetParam();
    EXPECT_EQ(FieldWith(kFrequency, row.separator).typedText(row.typed), row.kept);
}

INSTANTIATE_TEST_SUITE_P(Typed, NumberFieldTypedTest, testing::ValuesIn(kTypedRows), RowName());

// Whether the field marks its text as no number after what happened to it, in turn.
struct MarkStep {
    // Typed and Inserted are changes by the user, Written is a text set by the program, and
    // SeparatorPoint switches to the full stop and reads the text again.
    enum Kind { Typed, Inserted, Written, FocusLeft, SeparatorPoint } kind;
    std::u16string text = {}; // the field's text after it (none for the focus leaving)
};

struct MarkRow {
    const char* name;
    std::vector<MarkStep> steps;
    bool marked;
};

// An inserted text that is no number is marked at once, a typed one only when the focus leaves,
// since \"-\" may still become \"-7\". Each further typing starts this grace anew: after a pasted
// \"1e3\" is marked, typing down to \"1e\" clears the mark, and leaving the field brings it back.
// A focus that left before the typing does not count.
const MarkRow kMarkRows[] = {
    {"start_text_unmarked", {{MarkStep::Written, u"3,700"}}, false},
    {"pasted_exponent_marked_at_once", {{MarkStep::Inserted, u"1e3"}}, true},
    {"pasted_two_commas_marked_at_once", {{MarkStep::Inserted, u"7,1,2"}}, true},
    {"pasted_full_stop_in_a_comma_field_marked", {{MarkStep::Inserted, u"3.7"}}, true},
    {"pasted_number_unmarked", {{MarkStep::Inserted, u" 7,1 "}}, false},
    {"typed_lone_sign_unmarked_while_in_the_field", {{MarkStep::Typed, u"-"}}, false},
    {"typed_empty_field_unmarked_while_in_the_field", {{MarkStep::Typed, u""}}, false},
    {"typed_trailing_separator_is_a_number", {{MarkStep::Typed, u"7,"}}, false},
    {"typed_lone_sign_marked_once_the_focus_left",
     {{MarkStep::Typed, u"-"}, {MarkStep::FocusLeft}},
     true},
    {"emptied_field_marked_once_the_focus_left",
     {{MarkStep::Typed, u""}, {MarkStep::FocusLeft}},
     true},
    {"number_stays_unmarked_when_the_focus_leaves",
     {{MarkStep::Typed, u"7"}, {MarkStep::FocusLeft}},
     false},
    {"digit_typed_after_a_marked_sign_unmarks_at_once",
     {{MarkStep::Typed, u"-"}, {MarkStep::FocusLeft}, {MarkStep::Typed, u"-7"}},
     false},
    {"digits_typed_over_a_pasted_text_unmark_at_once",
     {{MarkStep::Inserted, u"1e3"}, {MarkStep::Typed, u"1"}},
     false},
    {"typing_on_in_a_pasted_text_that_stays_no_number_unmarks_until_left",
     {{MarkStep::Inserted, u"1e3"}, {MarkStep::Typed, u"1e"}},
     false},
    {"typing_on_then_leaving_marks_again",
     {{MarkStep::Inserted, u"1e3"}, {MarkStep::Typed, u"1e"}, {MarkStep::FocusLeft}},
     true},
    {"focus_left_earlier_does_not_mark_a_later_typed_sign",
     {{MarkStep::FocusLeft}, {MarkStep::Typed, u"-"}},
     false},
    {"step_writing_a_number_unmarks",
     {{MarkStep::Inserted, u"1e3"}, {MarkStep::Written, u"3,800"}},
     false},
    {"pasted_full_stop_a_number_once_the_separator_is_a_full_stop",
     {{MarkStep::Inserted, u"3.7"}, {MarkStep::SeparatorPoint, u"3.7"}},
     false},
    {"pasted_comma_no_number_once_the_separator_is_a_full_stop_marked",
     {{MarkStep::Inserted, u"3,7"}, {MarkStep::SeparatorPoint, u"3,7"}},
     true},
    {"typed_comma_no_number_once_the_separator_is_a_full_stop_unmarked_while_in_the_field",
     {{MarkStep::Typed, u"3,7"}, {MarkStep::SeparatorPoint, u"3,7"}},
     false},
};

class NumberFieldMarkTest : public testing::TestWithParam<MarkRow>
{};

// Replays a row's events in order and looks at the mark once, at the end, so a state in between
// needs a shorter row of its own.
TEST_P(NumberFieldMarkTest, MarkedWhenNoNumberIsMeant)
{
    const MarkRow& row = GetParam();
    NumberField field = FieldWith(kFrequency, ',');
    // Begins with a valid number, so a mark found at the end comes from the row's steps.
    field.readText(u"3,700");
    for (const MarkStep& step : row.steps) {
        switch (step.kind) {
        case MarkStep::Typed:
            field.textChanged(step.text, TextChange::Typed);
            break;
        case MarkStep::Inserted:
            field.textChanged(step.text, TextChange::Inserted);
            break;
        case MarkStep::Written:
            // Goes through readText() and not textChanged(), as the program's own texts are
            // neither typed nor inserted.
            field.readText(step.text);
            break;
        case MarkStep::FocusLeft:
            field.focusLeft();
            break;
        case MarkStep::SeparatorPoint:
            // The separator has to change before the text is read again, or \"3.7\" would once
            // more be judged as a comma field's text.
            field.setDecimalSeparator('.');
            field.readText(step.text);
            break;
        }
    }
    EXPECT_EQ(field.marksInvalid(), row.marked);
}

INSTANTIATE_TEST_SUITE_P(Changes, NumberFieldMarkTest, testing::ValuesIn(kMarkRows), RowName());

// A marked text keeps the value read before it: what the results on screen belong to.
TEST(NumberFieldMark, MarkedTextKeepsTheValueBeforeIt)
{
    NumberField field = FieldWith(kFrequency, ',');
    field.textChanged(u"7", TextChange::Typed);
    // The second text arrives while the first is still marked, so this also shows that a row of
    // bad texts does not wear away the 7.0.
    for (const std::u16string text : {u"1e3", u"7,1,2"}) {
        field.textChanged(text, TextChange::Inserted);
        EXPECT_TRUE(field.marksInvalid());
        EXPECT_EQ(field.value(), 7.0);
    }
}

} // namespace
