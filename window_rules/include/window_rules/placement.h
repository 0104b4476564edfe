#pragma once

// Where a window of `length` starts when centred on a span of `outerLength` that starts at
// `outerStart`: the difference halved by integer division (towards zero, so a window larger
// than the span overhangs it equally on both sides). For each axis of a rectangle.
constexpr int CentredStart(int outerStart, int outerLength, int length)
{
    return outerStart + (outerLength - length) / 2;
}
