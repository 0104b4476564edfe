#include "assets/pictures.h"

#include "assets/jpeg_decoder.h"
#include "assets/picture_error.h"

#include <cstddef>

extern const unsigned char k_main_diagram_jpeg[];
extern const std::size_t k_main_diagram_jpeg_size;
extern const unsigned char k_top_point_jpeg[];
extern const std::size_t k_top_point_jpeg_size;
extern const unsigned char k_butterfly_jpeg[];
extern const std::size_t k_butterfly_jpeg_size;

namespace {
struct EmbeddedPicture {
    const char* name;
    const unsigned char* data;
    const std::size_t* size;
    PictureFormat format;
};

const EmbeddedPicture& embedded(Picture picture)
{
    static const EmbeddedPicture pictures[] = {
        {"main-diagram", k_main_diagram_jpeg, &k_main_diagram_jpeg_size, {{635, 472}, 3}},
        {"top-point", k_top_point_jpeg, &k_top_point_jpeg_size, {{488, 402}, 1}},
        {"butterfly", k_butterfly_jpeg, &k_butterfly_jpeg_size, {{480, 267}, 1}},
    };
    return pictures[static_cast<int>(picture)];
}
} // namespace

std::span<const std::uint8_t> EmbeddedJpeg(Picture picture)
{
    const EmbeddedPicture& entry = embedded(picture);
    return {entry.data, *entry.size};
}

QImage LoadPicture(Picture picture)
{
    const EmbeddedPicture& entry = embedded(picture);
    try {
        return DecodeJpeg(EmbeddedJpeg(picture), entry.format);
    } catch (const PictureError& error) {
        throw PictureError(std::string("the picture ") + entry.name +
                           " inside the program cannot be read: " + error.what());
    }
}
