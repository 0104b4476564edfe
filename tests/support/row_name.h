#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>
#include <string_view>

// A parameterised test's rows each carry a name saying what the row shows.
template <typename Row>
concept NamedRow = requires(const Row& row)
{
    {
        row.name
        } -> std::convertible_to<std::string_view>;
};

// The name of a row as GoogleTest takes it (ASCII letters, digits and underscores): each run of
// other characters becomes one underscore, so that a failing row still says what it shows
// ("6 m band, 1.0m" runs as 6_m_band_1_0m).
inline std::string TestNameOfRow(std::string_view rowName)
{
    std::string name;
    bool gap = false;
    for (const char c : rowName) {
        const bool letterOrDigit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (letterOrDigit) {
            if (gap && !name.empty())
                name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name;
}

// INSTANTIATE_TEST_SUITE_P's name generator for such rows.
struct RowName {
    template <NamedRow Row> std::string operator()(const testing::TestParamInfo<Row>& info) const
    {
        return TestNameOfRow(info.param.name);
    }
};

// What GoogleTest prints of a row (GetParam() = …): its name rather than its bytes. In the
// unnamed namespace, where the tests keep their rows, so that GoogleTest's lookup finds it.
namespace {
template <NamedRow Row> std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << '"' << std::string_view(row.name) << '"';
}
} // namespace
