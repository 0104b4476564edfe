#include "assets/prefaulted_image.h"

// Windows has no mapping flag that makes the pages present at once; an ordinary image it is.
QImage PrefaultedImage(QSize size, QImage::Format format)
{
    if (size.isEmpty() || format == QImage::Format_Invalid)
        return {};
    return QImage(size, format);
}
