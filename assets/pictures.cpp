/*
 * Holds the table of embedded pictures and makes images from it. LoadPicture looks up the entry,
 * picks scale 1 or 2, and either wraps the pixels decoded at build time or decodes the larger JPEG
 * stream. It then sets the pixel ratio, resampling first if the layout is scaled. A failure on
 * either path leaves as a PictureError that names the picture.
 */
#include "assets/pictures.h"

#include "assets/jpeg_decoder.h"
#include "assets/picture_error.h"
#include "embedded_pixels.h"

#include <cstddef>

extern const unsigned char k_main_diagram_jpeg[];
extern const std::size_t k_main_diagram_jpeg_size;
extern const unsigned char k_top_point_jpeg[];
extern const std::size_t k_top_point_jpeg_size;
extern const unsigned char k_butterfly_jpeg[];
extern const std::size_t k_butterfly_jpeg_size;
extern const unsigned char k_main_diagram_2x_jpeg[];
extern const std::size_t k_main_diagram_2x_jpeg_size;
extern const unsigned char k_top_point_2x_jpeg[];
extern const std::size_t k_top_point_2x_jpeg_size;
extern const unsigned char k_butterfly_2x_jpeg[];
extern const std::size_t k_butterfly_2x_jpeg_size;
extern const EmbeddedPixels k_main_diagram_pixels;
extern const EmbeddedPixels k_top_point_pixels;
extern const EmbeddedPixels k_butterfly_pixels;

namespace {
struct Stream {
    const unsigned char* data;
    // A pointer, since the size is defined in another translation unit and its value is no
    // constant here; it is read when the stream is asked for.
    const std::size_t* size;
};

struct EmbeddedPicture {
    const char* name;
    QSize size; // at scale 1
    int components;
    Stream streams[2];            // scale 1, scale 2
    const EmbeddedPixels* pixels; // scale 1, decoded at build time
};

const EmbeddedPicture& embedded(Picture picture)
{
    // Indexed by the enumerator's value, so the entries must stand in the order of Picture, and a
    // new picture needs its entry at the same position.
    static const EmbeddedPicture pictures[] = {
        {"main-diagram",
         {635, 472},
         3,
         {{k_main_diagram_jpeg, &k_main_diagram_jpeg_size},
          {k_main_diagram_2x_jpeg, &k_main_diagram_2x_jpeg_size}},
         &k_main_diagram_pixels},
        {"top-point",
         {488, 402},
         1,
         {{k_top_point_jpeg, &k_top_point_jpeg_size},
          {k_top_point_2x_jpeg, &k_top_point_2x_jpeg_size}},
         &k_top_point_pixels},
        {"butterfly",
         {480, 267},
         1,
         {{k_butterfly_jpeg, &k_butterfly_jpeg_size},
          {k_butterfly_2x_jpeg, &k_butterfly_2x_jpeg_size}},
         &k_butterfly_pixels},
    };
    return pictures[static_cast<int>(picture)];
}

// The pixels as they lie in the program, without a copy: the image is read-only, and what
// would write to it gets a copy of its own.
QImage embeddedPixels(const EmbeddedPicture& entry)
{
    const EmbeddedPixels& pixels = *entry.pixels;
    // Checks the build's pixels against the table before the image is laid over them, as the
    // decoder does for a JPEG stream.
    if (QSize(pixels.width, pixels.height) != entry.size || pixels.components != entry.components)
        throw PictureError("the picture's pixels have the wrong size or colour components");
    // The row length includes padding: a main diagram row has 635 × 3 = 1905 bytes of samples,
    // padded to 1908.
    return QImage(pixels.rows, pixels.width, pixels.height, pixels.bytesPerLine,
                  entry.components == 3 ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
}
} // namespace

// A ratio of 1.25 gives 1; 1.5 and 3 both give 2.
int PictureScaleFor(qreal devicePixelRatio)
{
    // The nearer of the two drawings; Qt scales it the rest of the way.
    return devicePixelRatio >= 1.5 ? 2 : 1;
}

std::span<const std::uint8_t> EmbeddedJpeg(Picture picture, int scale)
{
    // A scale below 2 takes the first stream and anything else the second, so the index stays
    // within the array. The span returned views the program's own data and owns nothing.
    const Stream& stream = embedded(picture).streams[scale >= 2 ? 1 : 0];
    return {stream.data, *stream.size};
}

QImage LoadPicture(Picture picture, qreal devicePixelRatio, qreal layoutScale)
{
    const EmbeddedPicture& entry = embedded(picture);
    // A larger layout shrinks the drawing at twice the size, which keeps its lines sharp.
    const int scale = layoutScale > 1.0 ? 2 : PictureScaleFor(devicePixelRatio);
    try {
        QImage image = scale == 1 ? embeddedPixels(entry)
                                  : DecodeJpeg(EmbeddedJpeg(picture, scale),
                                               {entry.size * 2, entry.components});
        // The ratio set is the drawing's scale, not the screen's: the main diagram's 1270 × 944
        // pixels at ratio 2 still measure 635 × 472.
        if (layoutScale == 1.0) {
            image.setDevicePixelRatio(scale);
            return image;
        }
        // For the main diagram with layout 1.5 and ratio 1.25, 635 × 472 times 1.875 rounds to
        // 1191 × 885. Each side is rounded by itself, so the aspect ratio may shift slightly, and
        // scaled() is told to ignore it to hit exactly this size.
        const QSize devicePixels = (QSizeF(entry.size) * layoutScale * devicePixelRatio).toSize();
        image = image.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Brings the 1191 pixels of that example back to about 953 device-independent ones, which
        // is 635 × 1.5.
        image.setDevicePixelRatio(devicePixelRatio);
        return image;
    } catch (const PictureError& error) {
        // Both sources throw without knowing which picture they were reading, so the name is added
        // here. The scale is chosen before the try block so that it can be reported too.
        throw PictureError(std::string("the picture ") + entry.name +
                           (scale == 2 ? " (drawn at twice the size)" : "") +
                           " inside the program cannot be read: " + error.what());
    }
}
