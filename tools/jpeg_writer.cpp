#include "jpeg_writer.h"

#include <QFile>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <vector>
// jpeglib.h expects size_t and FILE to be declared before it.
#include <jpeglib.h>

namespace {

// libjpeg's default error handler ends the process; this one jumps back to the caller.
struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jumpBackOnError(j_common_ptr info)
{
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    (*info->err->format_message)(info, trap->message);
    std::longjmp(trap->jump, 1);
}

// Collects the compressed stream in a vector owned by the caller, so nothing that
// libjpeg allocated is left behind when it gives up halfway.
struct VectorDestination {
    jpeg_destination_mgr manager;
    std::vector<unsigned char>* bytes;
    std::array<unsigned char, 16384> chunk;
};

VectorDestination* destinationOf(j_compress_ptr info)
{
    return reinterpret_cast<VectorDestination*>(info->dest);
}

void startChunk(j_compress_ptr info)
{
    VectorDestination* destination = destinationOf(info);
    destination->manager.next_output_byte = destination->chunk.data();
    destination->manager.free_in_buffer = destination->chunk.size();
}

boolean flushFullChunk(j_compress_ptr info)
{
    VectorDestination* destination = destinationOf(info);
    destination->bytes->insert(destination->bytes->end(), destination->chunk.begin(),
                               destination->chunk.end());
    startChunk(info);
    return TRUE;
}

void flushLastChunk(j_compress_ptr info)
{
    VectorDestination* destination = destinationOf(info);
    const auto used = destination->chunk.size() - destination->manager.free_in_buffer;
    destination->bytes->insert(destination->bytes->end(), destination->chunk.begin(),
                               destination->chunk.begin() + static_cast<std::ptrdiff_t>(used));
}

// The example chrominance table of the JPEG standard (ITU T.81, annex K), in natural order;
// libjpeg uses it too but does not export it, and it is needed here to scale it apart
// from the luminance table.
constexpr unsigned int chrominanceTable[DCTSIZE2] = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// Only objects without destructors live in this frame, so leaving it by longjmp from
// inside libjpeg skips no clean-up. The image must be Grayscale8 or RGB888.
bool compress(const QImage& image, JpegQuality quality, VectorDestination* destination,
              ErrorTrap* trap)
{
    jpeg_compress_struct info;
    info.err = jpeg_std_error(&trap->manager);
    trap->manager.error_exit = jumpBackOnError;
    if (setjmp(trap->jump) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    destination->manager.init_destination = startChunk;
    destination->manager.empty_output_buffer = flushFullChunk;
    destination->manager.term_destination = flushLastChunk;
    info.dest = &destination->manager;

    const bool grey = image.format() == QImage::Format_Grayscale8;
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality.luminance, TRUE);
    // Huffman tables fitted to the picture: a smaller stream, still baseline.
    info.optimize_coding = TRUE;
    if (!grey) {
        jpeg_add_quant_table(&info, 1, chrominanceTable, jpeg_quality_scaling(quality.chrominance),
                             TRUE);
    }
    for (int component = 0; component < info.num_components; ++component) {
        info.comp_info[component].h_samp_factor = 1;
        info.comp_info[component].v_samp_factor = 1;
    }

    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg only reads the rows, but its API takes them as non-const.
        JSAMPROW row =
            const_cast<JSAMPROW>(image.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

bool writeJpeg(const QImage& image, const QString& path, JpegQuality quality, QString* error)
{
    const QImage pixels = image.format() == QImage::Format_Grayscale8
                              ? image
                              : image.convertToFormat(QImage::Format_RGB888);
    std::vector<unsigned char> bytes;
    VectorDestination destination{};
    destination.bytes = &bytes;
    ErrorTrap trap{};
    if (!compress(pixels, quality, &destination, &trap)) {
        *error =
            QStringLiteral("JPEG compression failed: %1").arg(QString::fromLocal8Bit(trap.message));
        return false;
    }

    QFile file(path);
    const auto size = static_cast<qint64>(bytes.size());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !file.flush()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
