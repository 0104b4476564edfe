#pragma once

// A picture's pixels as compiled into the program: `height` rows of `bytesPerLine` bytes, each
// `width` samples of `components` bytes (1 grey, 3 red, green, blue) padded to 32 bits.
struct EmbeddedPixels {
    const unsigned char* rows;
    int width;
    int height;
    int bytesPerLine;
    int components;
};
