#pragma once

// The windows are laid out for a text of this many pixels (9 points at 96 dpi).
inline constexpr double kDesignTextPixelSize = 12.0;

// How much larger than designed the windows are laid out for the user's text of
// `textPixelSize` pixels: that size over the design's, never below 1 (a smaller text leaves the
// windows as designed). A size that is no finite positive number gives 1.
double TextScale(double textPixelSize);
