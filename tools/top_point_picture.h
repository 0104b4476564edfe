#pragma once

#include <QImage>

struct PictureFonts;

// The wiring at the mast top: the four wires with their insulators, the two feed
// terminals and how the points a to d are joined. Greyscale, 488 x 402 at 1x; the
// rightmost 8 columns are left blank because the window shows only 480 of them.
QImage drawTopPointPicture(const PictureFonts& fonts, int scale);
