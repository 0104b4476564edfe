#include "assets/prefaulted_image.h"

// A page's memory is the WebAssembly module's one linear memory: there are no pages of a
// mapping to populate ahead, and emscripten's mmap would only allocate and clear. An ordinary
// image it is.
QImage PrefaultedImage(QSize size, QImage::Format format)
{
    if (size.isEmpty() || format == QImage::Format_Invalid)
        return {};
    return QImage(size, format);
}
