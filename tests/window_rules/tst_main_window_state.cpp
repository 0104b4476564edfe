/*
 * Drives the main window's state without a window: texts go into its two number fields, and the
 * side length and feed-point height come out as finished texts. Most tests build a state with
 * StateWith(), let the fields read, and compare recalculated() or longest() with the row's
 * results. Others check the lookup of labels and fields by name, which is how the form's objects
 * are matched to the state. No results at all is a valid outcome and is compared like the others.
 */
#include "row_name.h"
#include "window_rules/main_window_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The main window's fields as its form configures them.
constexpr NumberFieldSettings kFrequency{3, 0.1, 1.0, 60.0};
// The order is decimal places, step, minimum, maximum: one decimal, steps of 0.1, from 0.1 to
// 10.0.
constexpr NumberFieldSettings kCornerHeight{1, 0.1, 0.1, 10.0};
// Without limits a field holds what it reads, zero and negative numbers too.
constexpr NumberFieldSettings kFrequencyUnlimited{3, 0.1, 0.0, 0.0};
// Equal limits switch the clamping off, which lets zero and negative numbers through to the
// calculation.
constexpr NumberFieldSettings kCornerHeightUnlimited{1, 0.1, 0.0, 0.0};

// Replaces both fields of a fresh state, so a row can use limits other than the form's.
MainWindowState StateWith(const NumberFieldSettings& frequency,
                          const NumberFieldSettings& cornerHeight, char separator)
{
    MainWindowState state;
    *state.field(MainWindowState::frequencyField) = NumberField(frequency);
    *state.field(MainWindowState::cornerHeightField) = NumberField(cornerHeight);
    // Has to come after the fields are replaced: a newly assigned field would bring its own
    // separator and lose this one.
    state.setDecimalSeparator(separator);
    return state;
}

using Results = std::pair<std::string, std::string>; // side length, feed-point height

// Turns the texts into a pair, which can be compared and printed in a failure, and passes none on
// as none.
std::optional<Results> ResultsOf(const std::optional<MainWindowState::Texts>& texts)
{
    if (!texts)
        return std::nullopt;
    return Results{texts->sideLength, texts->feedPointHeight};
}

// The fields read their texts in turn; the recalculation gives these results, or none.
struct RecalcRow {
    const char* name;
    char separator;
    NumberFieldSettings frequency;
    NumberFieldSettings cornerHeight;
    // Read in order, so a row can follow a number with a text that is none.
    std::vector<std::u16string> frequencyTexts;
    std::vector<std::u16string> cornerHeightTexts;
    std::optional<Results> results;
};

// Frequency 0 is raised to the minimum 1.0 and gives 50,0m; 75 is lowered to 60.0 and gives 0,8m.
// The corner height goes straight into the feed point: 2,9 in place of 3,0 lowers it from 12,5m to
// 12,4m and leaves the side alone. Where 7.1 follows 7 in a comma field, the results are those of
// 7.
const RecalcRow kRecalcRows[] = {
    {"start values with a comma",
     ',',
     kFrequency,
     kCornerHeight,
     {u"3,700"},
     {u"3,0"},
     Results{"13,5m", "12,5m"}},
    {"start values with a point",
     '.',
     kFrequency,
     kCornerHeight,
     {u"3.700"},
     {u"3.0"},
     Results{"13.5m", "12.5m"}},
    {"7 MHz", ',', kFrequency, kCornerHeight, {u"7"}, {u"3,0"}, Results{"7,1m", "8,0m"}},
    {"one step up in frequency",
     ',',
     kFrequency,
     kCornerHeight,
     {u"3,800"},
     {u"3,0"},
     Results{"13,1m", "12,3m"}},
    {"one step down in corner height",
     ',',
     kFrequency,
     kCornerHeight,
     {u"3,700"},
     {u"2,9"},
     Results{"13,5m", "12,4m"}},
    {"a corner height not rounded to its decimals",
     ',',
     kFrequency,
     kCornerHeight,
     {u"3,700"},
     {u"3,25"},
     Results{"13,5m", "12,8m"}},
    {"a frequency below the minimum reads the minimum",
     ',',
     kFrequency,
     kCornerHeight,
     {u"0"},
     {u"3,0"},
     Results{"50,0m", "38,3m"}},
    {"a frequency above the maximum reads the maximum",
     ',',
     kFrequency,
     kCornerHeight,
     {u"75"},
     {u"3,0"},
     Results{"0,8m", "3,6m"}},
    {"a text that is no number keeps the value before it",
     ',',
     kFrequency,
     kCornerHeight,
     {u"7", u"7.1"},
     {u"3,0"},
     Results{"7,1m", "8,0m"}},
    {"a negative corner height gives none",
     ',',
     kFrequency,
     kCornerHeightUnlimited,
     {u"3,700"},
     {u"-1"},
     std::nullopt},
    {"a zero frequency gives none",
     ',',
     kFrequencyUnlimited,
     kCornerHeight,
     {u"0"},
     {u"3,0"},
     std::nullopt},
};

class MainWindowStateRecalcTest : public testing::TestWithParam<RecalcRow>
{};

TEST_P(MainWindowStateRecalcTest, EveryLabelShowsItsResult)
{
    const RecalcRow& row = GetParam();
    MainWindowState state = StateWith(row.frequency, row.cornerHeight, row.separator);
    for (const std::u16string& text : row.frequencyTexts)
        state.field(MainWindowState::frequencyField)->readText(text);
    for (const std::u16string& text : row.cornerHeightTexts)
        state.field(MainWindowState::cornerHeightField)->readText(text);
    EXPECT_EQ(ResultsOf(state.recalculated()), row.results);
}

// GoogleTest requires the names within one suite to differ, so a new row needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Values, MainWindowStateRecalcTest, testing::ValuesIn(kRecalcRows),
                         RowName());

// What each label of the drawing shows, as the form's labels measure it.
struct LabelRow {
    const char* name;
    std::string_view label;
    std::optional<std::string_view> text;
};

// Names must match in full: \"lh\" is too short and \"lv1\" too long, and both give none.
const LabelRow kLabelRows[] = {
    {"lh1 the side length", "lh1", "SIDE"},
    {"lh2 the side length", "lh2", "SIDE"},
    {"lh3 the side length", "lh3", "SIDE"},
    {"l1 the side length", "l1", "SIDE"},
    {"l2 the side length", "l2", "SIDE"},
    {"l3 the side length", "l3", "SIDE"},
    {"lv the feed point height", "lv", "FEEDPOINT"},
    {"a caption is no dimension label", "Label1", std::nullopt},
    {"a name that only begins like a label", "lh", std::nullopt},
    {"a label name with more after it", "lv1", std::nullopt},
    {"no name", "", std::nullopt},
};

class MainWindowStateLabelTest : public testing::TestWithParam<LabelRow>
{};

TEST_P(MainWindowStateLabelTest, LabelShowsItsResult)
{
    const LabelRow& row = GetParam();
    // Two words in place of numbers make it plain which of the results a label has picked.
    const MainWindowState::Texts texts{"SIDE", "FEEDPOINT"};
    EXPECT_EQ(texts.ofLabel(row.label), row.text);
}

INSTANTIATE_TEST_SUITE_P(Names, MainWindowStateLabelTest, testing::ValuesIn(kLabelRows), RowName());

// Compares whole lists, so a label that is missing, doubled or out of order fails.
TEST(MainWindowStateLabels, TheDrawingsSevenLabelsEachOnce)
{
    std::vector<std::string_view> names;
    for (const MainWindowState::Label& label : MainWindowState::labels)
        names.push_back(label.name);
    EXPECT_EQ(names, (std::vector<std::string_view>{"lh1", "lh2", "lh3", "l1", "l2", "l3", "lv"}));
}

// The fields by the form's object names, each the same field whichever way it is asked for.
struct FieldRow {
    const char* name;
    std::string_view field;
    bool exists;
};

// The lookup distinguishes upper and lower case, and an unknown name gives a null pointer.
const FieldRow kFieldRows[] = {
    {"the frequency", "fseFrekvens", true},
    {"the corner height", "fseHjorneHoyde", true},
    {"a label is no field", "lv", false},
    {"a field's name in another case", "fsefrekvens", false},
    {"no name", "", false},
};

class MainWindowStateFieldTest : public testing::TestWithParam<FieldRow>
{};

TEST_P(MainWindowStateFieldTest, FieldByName)
{
    const FieldRow& row = GetParam();
    MainWindowState state;
    // The const reference selects the const overload, which must return the very same field, or
    // null where the other one does.
    const MainWindowState& constState = state;
    EXPECT_EQ(state.field(row.field) != nullptr, row.exists);
    EXPECT_EQ(state.field(row.field), constState.field(row.field));
}

INSTANTIATE_TEST_SUITE_P(Names, MainWindowStateFieldTest, testing::ValuesIn(kFieldRows), RowName());

// Different numbers in the two fields would show one overwriting the other. Reading back by the
// literal names also ties the constants to the form's object names.
TEST(MainWindowStateFields, TheTwoFieldsAreApart)
{
    MainWindowState state = StateWith(kFrequency, kCornerHeight, ',');
    state.field(MainWindowState::frequencyField)->readText(u"7");
    state.field(MainWindowState::cornerHeightField)->readText(u"5");
    EXPECT_EQ(state.field("fseFrekvens")->value(), 7.0);
    EXPECT_EQ(state.field("fseHjorneHoyde")->value(), 5.0);
}

// A new separator: both fields read and write with it, and the texts carry it.
TEST(MainWindowStateSeparator, TakesEffectInBothFieldsAndTheTexts)
{
    // Starts with the point, so the comma asserted below can only come from the later call.
    MainWindowState state = StateWith(kFrequency, kCornerHeight, '.');
    state.setDecimalSeparator(',');
    EXPECT_EQ(state.decimalSeparator(), ',');
    for (const std::string_view name :
         {MainWindowState::frequencyField, MainWindowState::cornerHeightField}) {
        // A reference into the state and not a copy, so the numbers read here are the ones
        // recalculated at the end.
        NumberField& field = *state.field(name);
        EXPECT_EQ(field.decimalSeparator(), ',') << name;
        field.readText(u"3,25");
        EXPECT_EQ(field.value(), 3.25) << name;
    }
    // Both fields now hold 3.25: the frequency gives the side 15,4m, and the corner height is part
    // of the 14,1m.
    EXPECT_EQ(ResultsOf(state.recalculated()), (Results{"15,4m", "14,1m"}));
}

// The longest texts come from the limits, whatever the fields hold.
struct LongestRow {
    const char* name;
    char separator;
    NumberFieldSettings frequency;
    NumberFieldSettings cornerHeight;
    std::optional<Results> results;
};

// The lowest frequency gives the longest side, and the highest corners are added to the feed
// point. With the minimum halved to 0.5 the side grows from 50.0m to 99.9m; with no minimum above
// zero there is no longest side.
const LongestRow kLongestRows[] = {
    {"the form's limits with a comma", ',', kFrequency, kCornerHeight, Results{"50,0m", "45,3m"}},
    {"the form's limits with a point", '.', kFrequency, kCornerHeight, Results{"50.0m", "45.3m"}},
    {"a lower frequency and higher corners",
     '.',
     {3, 0.1, 0.5, 60.0},
     {1, 0.1, 0.1, 20.0},
     Results{"99.9m", "90.7m"}},
    {"no lowest frequency above zero gives none", '.', kFrequencyUnlimited, kCornerHeight,
     std::nullopt},
};

class MainWindowStateLongestTest : public testing::TestWithParam<LongestRow>
{};

TEST_P(MainWindowStateLongestTest, FromTheLimits)
{
    const LongestRow& row = GetParam();
    MainWindowState state = StateWith(row.frequency, row.cornerHeight, row.separator);
    // These values would give 7.1m and 8.0m if the current contents counted, so a mix-up with
    // recalculated() fails.
    state.field(MainWindowState::frequencyField)->readText(u"7");
    state.field(MainWindowState::cornerHeightField)->readText(u"3");
    EXPECT_EQ(ResultsOf(state.longest()), row.results);
}

INSTANTIATE_TEST_SUITE_P(Limits, MainWindowStateLongestTest, testing::ValuesIn(kLongestRows),
                         RowName());

} // namespace
