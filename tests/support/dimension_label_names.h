#pragma once

#include <algorithm>
#include <array>

// The main window's dimension labels by their names in its form: six show the side length of
// the wire wings, one the feed point's height.
inline constexpr std::array<const char*, 6> kSideLabels{"lh1", "lh2", "lh3", "l1", "l2", "l3"};
inline constexpr const char* kFeedPointLabel = "lv";
// All seven, the side lengths first.
inline constexpr std::array<const char*, 7> kDimensionLabels = [] {
    std::array<const char*, 7> all{};
    std::copy(kSideLabels.begin(), kSideLabels.end(), all.begin());
    all.back() = kFeedPointLabel;
    return all;
}();
