#include "assets/jpeg_decoder.h"

#include "assets/picture_error.h"
#include "assets/prefaulted_image.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// libjpeg's default error manager prints and calls exit(). This one records the message and
// jumps back to the decoder, which then throws from ordinary C++ code.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onError(j_common_ptr info)
{
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    info->err->format_message(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Warnings (level -1) mean corrupt or missing data that libjpeg would paper over with grey:
// a damaged picture, so an error. Trace messages are ignored.
void onMessage(j_common_ptr info, int level)
{
    if (level < 0)
        onError(info);
}

} // namespace

namespace {

struct DecodeTarget {
    QImage image;
    std::vector<JSAMPROW> rows;
    const char* mismatch = nullptr;
};

// The part that libjpeg may jump out of. Its own locals are all set before setjmp and never
// changed after it, and it creates no object with a destructor, so the jump is safe; all
// results go to `target`, which lives in the caller's frame.
bool decodeInto(jpeg_decompress_struct& info, ErrorManager& errors,
                std::span<const std::uint8_t> stream, const PictureFormat& expected,
                DecodeTarget& target)
{
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, stream.data(), static_cast<unsigned long>(stream.size()));
    jpeg_read_header(&info, TRUE);
    const bool colour = expected.components == 3;
    if (static_cast<int>(info.image_width) != expected.size.width() ||
        static_cast<int>(info.image_height) != expected.size.height()) {
        target.mismatch = "the picture has the wrong size";
    } else if (info.num_components != expected.components ||
               info.jpeg_color_space != (colour ? JCS_YCbCr : JCS_GRAYSCALE)) {
        target.mismatch = "the picture has the wrong number of colour components";
    } else {
        info.out_color_space = colour ? JCS_RGB : JCS_GRAYSCALE;
        jpeg_start_decompress(&info);
        target.image = PrefaultedImage(expected.size,
                                       colour ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
        if (target.image.isNull()) {
            target.mismatch = "out of memory";
        } else {
            target.rows.resize(info.output_height);
            for (JDIMENSION y = 0; y < info.output_height; ++y)
                target.rows[y] = target.image.scanLine(static_cast<int>(y));
            while (info.output_scanline < info.output_height)
                jpeg_read_scanlines(&info, target.rows.data() + info.output_scanline,
                                    info.output_height - info.output_scanline);
            jpeg_finish_decompress(&info);
        }
    }
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

QImage DecodeJpeg(std::span<const std::uint8_t> stream, const PictureFormat& expected)
{
    if (stream.empty())
        throw PictureError("empty JPEG stream");

    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.emit_message = onMessage;

    DecodeTarget target;
    if (!decodeInto(info, errors, stream, expected, target))
        throw PictureError(errors.message);
    if (target.mismatch)
        throw PictureError(target.mismatch);
    return target.image;
}
