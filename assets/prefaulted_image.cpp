/*
 * Maps anonymous memory with its pages populated by the same mmap call and lays a QImage over it.
 * The image owns the mapping and gives it back through unmap.
 */
#include "assets/prefaulted_image.h"

#include <sys/mman.h>

#include <cstddef>
#include <limits>

namespace {

struct Mapping {
    void* start;
    std::size_t length;
};

// QImage calls this when the last image sharing the pixels is gone; munmap needs the length as
// well as the address, hence Mapping.
void unmap(void* info)
{
    const auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->start, mapping->length);
    delete mapping;
}

} // namespace

QImage PrefaultedImage(QSize size, QImage::Format format)
{
    if (size.isEmpty() || format == QImage::Format_Invalid)
        return {};
    // Rows 32-bit aligned, as QImage requires of memory it is handed.
    const qint64 bitsPerRow = qint64(size.width()) * QImage::toPixelFormat(format).bitsPerPixel();
    // A row of 635 pixels at 24 bits is 15240 bits, rounded up to 477 words of 32 bits: 1908
    // bytes, three of them padding.
    const qint64 bytesPerLine = (bitsPerRow + 31) / 32 * 4;
    const qint64 length = bytesPerLine * size.height();
    if (bytesPerLine > std::numeric_limits<int>::max() || length / size.height() != bytesPerLine)
        return QImage(size, format);

    void* start = mmap(nullptr, static_cast<std::size_t>(length), PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (start == MAP_FAILED)
        return QImage(size, format);
    auto* mapping = new Mapping{start, static_cast<std::size_t>(length)};
    QImage image(static_cast<uchar*>(start), size.width(), size.height(),
                 static_cast<qsizetype>(bytesPerLine), format, unmap, mapping);
    if (image.isNull()) {
        unmap(mapping);
        return QImage(size, format);
    }
    return image;
}
