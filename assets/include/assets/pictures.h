#pragma once

#include <QImage>

#include <cstdint>
#include <span>

enum class Picture {
    MainDiagram, // 635 × 472, colour: the antenna in perspective, with the label spots
    TopPoint,    // 488 × 402, grey: the wiring at the mast top
    Butterfly,   // 480 × 267, grey: the butterfly element laid out flat
};

// Each picture is drawn at its own size (scale 1) and at twice that (scale 2).
int PictureScaleFor(qreal devicePixelRatio);

// The picture's JPEG stream as compiled into the program, at scale 1 or 2.
std::span<const std::uint8_t> EmbeddedJpeg(Picture picture, int scale = 1);

// The picture at the scale that suits the device pixel ratio, with that ratio set on the image
// so that it keeps the size given above in device-independent pixels: at scale 1 the pixels
// that the build decoded from the stream, read-only where they lie in the program, and at
// scale 2 the stream decoded now. Throws PictureError, naming the picture, when the stream is
// damaged.
// A window laid out `layoutScale` times as large as designed gets the picture that much
// larger, smoothly scaled from the drawing at twice the size, to whole device pixels.
QImage LoadPicture(Picture picture, qreal devicePixelRatio = 1.0, qreal layoutScale = 1.0);
