// DecodeJpeg on damaged streams: a picture of exactly the expected size and format, or a
// PictureError. Nothing else may come out of it: no crash, no other exception, no leak, no
// hang, no exit from inside libjpeg.
//
// The input's first byte chooses the expected format, one of the three pictures' at scale 1
// or 2; the rest is the stream.

#include "assets/jpeg_decoder.h"
#include "assets/picture_error.h"

#include <QImage>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

namespace {

// The pictures' sizes and components, as the program expects them.
const PictureFormat kFormats[] = {
    {{635, 472}, 3},  {{488, 402}, 1}, {{480, 267}, 1},
    {{1270, 944}, 3}, {{976, 804}, 1}, {{960, 534}, 1},
};
constexpr std::size_t kFormatCount = sizeof kFormats / sizeof kFormats[0];

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const PictureFormat& expected = kFormats[data[0] % kFormatCount];
    const std::span<const std::uint8_t> stream(data + 1, size - 1);

    QImage image;
    try {
        image = DecodeJpeg(stream, expected);
    } catch (const PictureError& error) {
        if (std::strlen(error.what()) == 0)
            fail("a PictureError that does not say what is wrong");
        return 0;
    }
    if (image.size() != expected.size)
        fail("a decoded picture of the wrong size");
    const QImage::Format format =
        expected.components == 3 ? QImage::Format_RGB888 : QImage::Format_Grayscale8;
    if (image.format() != format)
        fail("a decoded picture of the wrong format");
    return 0;
}
