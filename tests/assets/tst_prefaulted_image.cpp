/*
 * Holds images from PrefaultedImage to the behaviour of ordinary QImages: the same row layout,
 * writing in place, copying on write, memory that lives as long as its last user, and a null image
 * for unusable arguments. The layout test compares each size and format with a QImage that Qt
 * allocates itself.
 */
#include "assets/prefaulted_image.h"

#include <QtTest>

// Images on memory the program maps itself must behave like Qt's own.
class TestPrefaultedImage : public QObject
{
    Q_OBJECT

private slots:
    void laidOutLikeQtsOwn_data();
    void laidOutLikeQtsOwn();
    void writtenInPlaceAndSharedLikeQtsOwn();
    void nothingToMapGivesANullImage();
};

void TestPrefaultedImage::laidOutLikeQtsOwn_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QImage::Format>("format");

    // QImage pads each row to a multiple of four bytes: 635 pixels of three bytes take 1905, so a
    // row occupies 1908.
    QTest::newRow("RGB888, rows padded to 32 bits") << QSize(635, 472) << QImage::Format_RGB888;
    QTest::newRow("grey, odd width") << QSize(487, 3) << QImage::Format_Grayscale8;
    QTest::newRow("grey, one pixel") << QSize(1, 1) << QImage::Format_Grayscale8;
    QTest::newRow("RGB32") << QSize(17, 9) << QImage::Format_RGB32;
    // 33 bits need a second 32-bit word, so a row takes 8 bytes. This catches a row length worked
    // out in whole bytes per pixel.
    QTest::newRow("one bit a pixel, row of 33") << QSize(33, 2) << QImage::Format_Mono;
}

void TestPrefaultedImage::laidOutLikeQtsOwn()
{
    QFETCH(QSize, size);
    QFETCH(QImage::Format, format);

    QImage image = PrefaultedImage(size, format);
    const QImage reference(size, format);
    QCOMPARE(image.size(), size);
    QCOMPARE(image.format(), format);
    QCOMPARE(image.bytesPerLine(), reference.bytesPerLine());
    QCOMPARE(image.sizeInBytes(), reference.sizeInBytes());

    // Every byte is there to be written and read back.
    for (int y = 0; y < image.height(); ++y)
        std::memset(image.scanLine(y), y & 0xff, static_cast<std::size_t>(image.bytesPerLine()));
    // Reading starts only after all rows are written, so a row that overlapped its neighbour would
    // show the neighbour's number at its first or last byte.
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        QCOMPARE(row[0], uchar(y & 0xff));
        QCOMPARE(row[image.bytesPerLine() - 1], uchar(y & 0xff));
    }
}

void TestPrefaultedImage::writtenInPlaceAndSharedLikeQtsOwn()
{
    QImage image = PrefaultedImage(QSize(64, 32), QImage::Format_RGB888);
    // constBits() never detaches, so the address can be compared later without causing a copy
    // itself.
    const uchar* const mapped = image.constBits();
    image.fill(Qt::green);
    image.setDevicePixelRatio(2);
    // Writing to the only copy must not move the pixels elsewhere.
    QCOMPARE(image.constBits(), mapped);

    QImage copy = image;
    // The pixels are shared until this write, which must give the copy its own memory and leave
    // the original where it was.
    copy.setPixelColor(0, 0, Qt::red);
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::green));
    QCOMPARE(copy.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(image.constBits(), mapped);

    // The mapping outlives the image it was made for as long as a copy shares it.
    QImage survivor = image;
    // Drops one of the two owners. If the memory were released now, reading the last pixel below
    // would touch an address that is no longer mapped.
    image = QImage();
    QCOMPARE(survivor.constBits(), mapped);
    QCOMPARE(survivor.pixelColor(63, 31), QColor(Qt::green));
}

// A zero on either side, a negative width and an invalid format must each be turned down before
// any memory is asked for or handed out.
void TestPrefaultedImage::nothingToMapGivesANullImage()
{
    QVERIFY(PrefaultedImage(QSize(0, 10), QImage::Format_RGB888).isNull());
    QVERIFY(PrefaultedImage(QSize(10, 0), QImage::Format_Grayscale8).isNull());
    QVERIFY(PrefaultedImage(QSize(-3, 4), QImage::Format_RGB888).isNull());
    QVERIFY(PrefaultedImage(QSize(4, 4), QImage::Format_Invalid).isNull());
}

QTEST_GUILESS_MAIN(TestPrefaultedImage)
#include "tst_prefaulted_image.moc"
