#pragma once

#include <QImage>

struct PictureFonts;

// A flat drawing of the butterfly element: two wire triangles meeting point to point at
// the feed terminals, the current in each wire and the lengths in wavelengths.
// Greyscale, 480 x 267 at 1x.
QImage drawButterflyPicture(const PictureFonts& fonts, int scale);
