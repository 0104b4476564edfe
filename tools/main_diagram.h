#pragma once

#include <QImage>

struct PictureFonts;

// The main window's background: the antenna in perspective above open grassland, with
// the bright-green spots on which the dimension labels are written. 635 x 472 at 1x.
QImage drawMainDiagram(const PictureFonts& fonts, int scale);
