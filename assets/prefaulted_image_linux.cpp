#include "assets/prefaulted_image.h"

#include <sys/mman.h>

#include <cstddef>
#include <new>

namespace {

struct Mapping {
    void* start;
    std::size_t length;
};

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
    const qsizetype bitsPerRow =
        qsizetype(size.width()) * QImage::toPixelFormat(format).bitsPerPixel();
    const qsizetype bytesPerLine = (bitsPerRow + 31) / 32 * 4;
    const auto length = static_cast<std::size_t>(bytesPerLine) * std::size_t(size.height());

    void* start = mmap(nullptr, length, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (start == MAP_FAILED)
        return QImage(size, format);
    // Falls back rather than throwing, like the other failures: the decoder calls this
    // between libjpeg's setjmp and its cleanup.
    auto* mapping = new (std::nothrow) Mapping{start, length};
    if (!mapping) {
        munmap(start, length);
        return QImage(size, format);
    }
    QImage image(static_cast<uchar*>(start), size.width(), size.height(), bytesPerLine, format,
                 unmap, mapping);
    if (image.isNull()) {
        unmap(mapping);
        return QImage(size, format);
    }
    return image;
}
