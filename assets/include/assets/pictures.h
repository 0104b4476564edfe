#pragma once

#include <QImage>

#include <cstdint>
#include <span>

enum class Picture {
    MainDiagram, // 635 × 472, colour: the antenna in perspective, with the label spots
    TopPoint,    // 488 × 402, grey: the wiring at the mast top
    Butterfly,   // 480 × 267, grey: the butterfly element laid out flat
};

// The picture's JPEG stream as compiled into the program.
std::span<const std::uint8_t> EmbeddedJpeg(Picture picture);

// The picture decoded; throws PictureError, naming the picture, when the stream is damaged.
QImage LoadPicture(Picture picture);
