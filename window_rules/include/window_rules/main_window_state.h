#pragma once

#include "window_rules/number_field.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The main window's state and its recalculation, for every front end: the two number fields by
// their object names in the form, the decimal separator, and what the seven dimension labels
// show, by their object names too. A front end passes what the user does to the fields and
// shows the texts; no rule is left to it.
class MainWindowState
{
public:
    // The fields' object names: the frequency in MHz and the wing corners' height in metres.
    static constexpr std::string_view frequencyField = "fseFrekvens";
    static constexpr std::string_view cornerHeightField = "fseHjorneHoyde";

    // What a dimension label shows.
    enum class Result { SideLength, FeedPointHeight };
    struct Label {
        std::string_view name; // its object name in the form
        Result shows;
    };
    static constexpr std::array<Label, 7> labels = {{
        {"lh1", Result::SideLength},
        {"lh2", Result::SideLength},
        {"lh3", Result::SideLength},
        {"l1", Result::SideLength},
        {"l2", Result::SideLength},
        {"l3", Result::SideLength},
        {"lv", Result::FeedPointHeight},
    }};

    // The two results as dimension texts ("13,5m").
    struct Texts {
        std::string sideLength;
        std::string feedPointHeight;

        // The text of the label of that name; none for a name that is no dimension label's.
        std::optional<std::string_view> ofLabel(std::string_view labelName) const;
    };

    // The field of that name; none for another name.
    NumberField* field(std::string_view name);
    const NumberField* field(std::string_view name) const;

    char decimalSeparator() const { return m_decimalSeparator; }
    // For the dimension texts and both fields; the front end then has each field read its text
    // again.
    void setDecimalSeparator(char separator);

    // The texts for the fields' values; none when the values give no dimensions, and then every
    // label keeps what it shows.
    std::optional<Texts> recalculated() const;
    // The longest texts the fields' limits allow (the lowest frequency and the highest corners),
    // for which the labels' font must leave room.
    std::optional<Texts> longest() const;

private:
    std::optional<Texts> textsFor(double frequency, double cornerHeight) const;

    NumberField m_frequency;
    NumberField m_cornerHeight;
    char m_decimalSeparator = '.';
};
