#pragma once

#include <QImage>
#include <QSize>

// A new image whose pixel memory is mapped with every page already present, in one call.
// A decoder writes each page of a fresh image once; left to demand paging, every first
// write is a page fault of its own, which costs several microseconds a page on a virtual
// machine. Falls back to an ordinary image where the mapping fails. The contents are
// undefined until written.
QImage PrefaultedImage(QSize size, QImage::Format format);
