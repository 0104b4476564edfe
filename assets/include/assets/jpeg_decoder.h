#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <span>

// What a decoded picture must be: its size and 1 (grey) or 3 (colour) components.
struct PictureFormat {
    QSize size;
    int components = 3;
};

// Decodes one JPEG stream with libjpeg into Format_RGB888 (three components) or
// Format_Grayscale8 (one). The stream must decode completely and without libjpeg's warnings
// about corrupt data, and match `expected`; anything else throws PictureError with libjpeg's
// own description. libjpeg never gets to end the process.
QImage DecodeJpeg(std::span<const std::uint8_t> stream, const PictureFormat& expected);
