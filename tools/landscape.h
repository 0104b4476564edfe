#pragma once

#include <QImage>

// Paints the open grassland of the main diagram: flat blue sky above a gently curved
// horizon and a fine, mottled grass texture below it, lighter towards the viewer.
// Works pixel by pixel on a canvas `scale` times the size of the 1x design; the texture
// comes from a fixed seed, so every run paints the same pixels.
void paintLandscape(QImage& canvas, int scale);
