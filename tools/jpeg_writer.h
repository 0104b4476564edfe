#pragma once

#include <QImage>
#include <QString>

// Quality settings (1-100, as in libjpeg) for the brightness and the colour components.
struct JpegQuality {
    int luminance;
    int chrominance;
};

// Writes `image` as a baseline JPEG file with no metadata besides the JFIF header.
// A Format_Grayscale8 image becomes a single grey component; anything else becomes
// YCbCr at full resolution in every component, so thin coloured details keep their hue.
// Returns false and sets *error when compressing or writing fails.
bool writeJpeg(const QImage& image, const QString& path, JpegQuality quality, QString* error);
