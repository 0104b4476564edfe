/*
 * Checks the embedded pictures from the raw JPEG stream up to single pixels: size, ratio and
 * format after loading, agreement between LoadPicture and DecodeJpeg, and colours at chosen
 * points. Qt Test runs each slot ending in _data first and then the slot of the same name once per
 * row, where QFETCH reads the columns by name, so column names and types must match on both sides.
 * The spot tests take positions and box size from spot_colours.h, in pixels of the main diagram at
 * its natural size, and multiply them by the scale under test.
 */
#include "assets/jpeg_decoder.h"
#include "assets/pictures.h"
#include "spot_colours.h"

#include <QtTest>

// Lets a Picture travel through the test table, whose cells are stored by meta type; it must stand
// before the first addColumn or QFETCH with this type.
Q_DECLARE_METATYPE(Picture)

// The three pictures as compiled into the program and decoded by libjpeg, at their own size by
// the build.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void decodes_data();
    void decodes();
    void pixelsAtItsSizeAreItsJpegDecoded_data();
    void pixelsAtItsSizeAreItsJpegDecoded();
    void labelSpotsAreSolidGreen_data();
    void labelSpotsAreSolidGreen();
    void largerForALargerLayout_data();
    void largerForALargerLayout();
    void sceneColours_data();
    void sceneColours();
    void topPointColumnsCutOffAreWhite();
};

void TestPictures::decodes_data()
{
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<qreal>("ratio");

    // The size column stays in device-independent pixels for both ratios; decodes() multiplies it,
    // so the main diagram's 635 x 472 must come back as 1270 x 944 device pixels at ratio 2.
    for (const qreal ratio : {1.0, 2.0}) {
        const QByteArray scale = ratio > 1 ? " at ratio 2" : " at ratio 1";
        QTest::newRow("main diagram, colour" + scale)
            << Picture::MainDiagram << QSize(635, 472) << QImage::Format_RGB888 << ratio;
        QTest::newRow("top point, grey" + scale)
            << Picture::TopPoint << QSize(488, 402) << QImage::Format_Grayscale8 << ratio;
        QTest::newRow("butterfly, grey" + scale)
            << Picture::Butterfly << QSize(480, 267) << QImage::Format_Grayscale8 << ratio;
    }
}

void TestPictures::decodes()
{
    QFETCH(Picture, picture);
    QFETCH(QSize, size);
    QFETCH(QImage::Format, format);
    QFETCH(qreal, ratio);

    const auto stream = EmbeddedJpeg(picture, PictureScaleFor(ratio));
    // A failed QVERIFY returns from the test, so the two index reads below happen only on a stream
    // long enough for them.
    QVERIFY(stream.size() > 1000);
    QCOMPARE(stream[0], std::uint8_t{0xff}); // SOI
    QCOMPARE(stream[1], std::uint8_t{0xd8});

    const QImage image = LoadPicture(picture, ratio);
    QCOMPARE(image.size(), size * ratio);
    // Holds only if the image carries its ratio: 1270 pixels across count as 635 again only when
    // the device pixel ratio is set to 2.
    QCOMPARE(image.deviceIndependentSize(), QSizeF(size));
    QCOMPARE(image.format(), format);
    // A grey picture shows as neutral grey: one channel, so red, green and blue agree.
    if (format == QImage::Format_Grayscale8) {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y)
            for (int x = 0; x < rgb.width(); ++x) {
                const QRgb p = rgb.pixel(x, y);
                QVERIFY(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));
            }
    }
}

void TestPictures::pixelsAtItsSizeAreItsJpegDecoded_data()
{
    // The component count is the number of colour channels asked of the decoder: 3 for the RGB888
    // picture, 1 for the greyscale ones. It decides the format, which the image comparison also
    // covers.
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<int>("components");

    QTest::newRow("main diagram, colour") << Picture::MainDiagram << 3;
    QTest::newRow("top point, grey") << Picture::TopPoint << 1;
    QTest::newRow("butterfly, grey") << Picture::Butterfly << 1;
}

// What the build's djpeg made of the JPEG file is what the program's own decoder makes of the
// same stream, pixel for pixel: the windows show the committed pictures as they are.
void TestPictures::pixelsAtItsSizeAreItsJpegDecoded()
{
    QFETCH(Picture, picture);
    QFETCH(int, components);

    const QImage kept = LoadPicture(picture);
    // The decoder is given the kept image's own size, so this test is about pixels; the expected
    // sizes are pinned in decodes().
    const QImage decoded = DecodeJpeg(EmbeddedJpeg(picture), {kept.size(), components});
    QCOMPARE(kept, decoded);
}

void TestPictures::labelSpotsAreSolidGreen_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("drawn at its size") << 1;
    QTest::newRow("drawn at twice its size") << 2;
}

void TestPictures::labelSpotsAreSolidGreen()
{
    QFETCH(int, scale);
    // The scale is passed as the device pixel ratio. pixelColor() counts device pixels whatever
    // the ratio, hence the spot's corner and box are both multiplied by the scale below.
    const QImage image = LoadPicture(Picture::MainDiagram, scale);
    for (const LabelSpot& spot : kLabelSpots) {
        const QPoint stray =
            FirstNonSpotPixel(image, QRect(spot.topLeft * scale, kLabelBox * scale));
        QVERIFY2(stray.isNull(), qPrintable(QStringLiteral("%1: (%2, %3) is %4")
                                                .arg(spot.label)
                                                .arg(stray.x())
                                                .arg(stray.y())
                                                .arg(image.pixelColor(stray).name())));
    }
}

void TestPictures::largerForALargerLayout_data()
{
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<qreal>("layoutScale");
    QTest::addColumn<QSize>("devicePixels");

    // Expected sizes are natural size times ratio times layout scale, rounded to the nearest pixel
    // on each side: 635 · 11/9 = 776.1 gives 776 and 472 · 11/9 = 576.9 gives 577. The 11.0
    // matters, as 11 / 9 in integers would be 1.
    QTest::newRow("main diagram, Cantarell 11: 11/9")
        << Picture::MainDiagram << 1.0 << 11.0 / 9 << QSize(776, 577);
    QTest::newRow("main diagram, 14 points at a ratio of 2")
        << Picture::MainDiagram << 2.0 << 14.0 / 9 << QSize(1976, 1468);
    // Both factors are fractions here: 1.5 · 11/9 = 1.8333, so 488 becomes 894.7, rounded to 895,
    // and 402 becomes exactly 737.
    QTest::newRow("top point, 11/9 at a ratio of 1.5")
        << Picture::TopPoint << 1.5 << 11.0 / 9 << QSize(895, 737);
}

// A layout 11/9 as large gets the picture 11/9 as large in device-independent pixels, to whole
// device pixels, in its own format, with the spots still solid green.
void TestPictures::largerForALargerLayout()
{
    QFETCH(Picture, picture);
    QFETCH(qreal, ratio);
    QFETCH(qreal, layoutScale);
    QFETCH(QSize, devicePixels);

    const QImage image = LoadPicture(picture, ratio, layoutScale);
    QCOMPARE(image.size(), devicePixels);
    // The layout scale must show in the pixel count alone. Were it folded into the ratio as well,
    // the picture would be laid out at its old size.
    QCOMPARE(image.devicePixelRatio(), ratio);
    QCOMPARE(image.format(), LoadPicture(picture).format());
    // Label spots exist only on the main diagram, so the other pictures are done after the size,
    // ratio and format checks.
    if (picture != Picture::MainDiagram)
        return;
    const qreal scale = ratio * layoutScale;
    for (const LabelSpot& spot : kLabelSpots) {
        // Inside the spot, clear of the edge pixels that smoothing blends with the grass.
        const QRect inside(QPointF(spot.topLeft * scale).toPoint() + QPoint(2, 2),
                           QSizeF(kLabelBox * scale).toSize() - QSize(4, 4));
        // The corner moved in by 2 and the size cut by 4 leave a margin of two device pixels on
        // every side of the box.
        const QPoint stray = FirstNonSpotPixel(image, inside);
        QVERIFY2(stray.isNull(), qPrintable(QStringLiteral("%1: (%2, %3) is %4")
                                                .arg(spot.label)
                                                .arg(stray.x())
                                                .arg(stray.y())
                                                .arg(image.pixelColor(stray).name())));
    }
}

void TestPictures::sceneColours_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("tolerance");

    // Points are pixels of the main diagram at its natural size. The tolerance applies to each
    // channel separately: the left ground row, (50, 125, 50) with 20, accepts red and blue from 30
    // to 70 and green from 105 to 145.
    QTest::newRow("sky, left") << QPoint(5, 5) << QColor(102, 101, 254) << 4;
    QTest::newRow("sky, right above the lowest horizon")
        << QPoint(600, 40) << QColor(102, 101, 254) << 4;
    QTest::newRow("sky just above the horizon at the left")
        << QPoint(20, 57) << QColor(102, 101, 254) << 6;
    QTest::newRow("ground, left") << QPoint(20, 200) << QColor(50, 125, 50) << 20;
    QTest::newRow("ground, bottom right") << QPoint(620, 460) << QColor(50, 130, 50) << 20;
    QTest::newRow("ground in front") << QPoint(100, 430) << QColor(50, 125, 50) << 20;
    QTest::newRow("feed-point marker") << QPoint(316, 157) << QColor(42, 206, 223) << 30;
    QTest::newRow("vertical arrow shaft") << QPoint(314, 240) << QColor(75, 205, 75) << 12;
    QTest::newRow("left wing's outer edge") << QPoint(140, 355) << QColor(230, 255, 230) << 40;
}

void TestPictures::sceneColours()
{
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    QFETCH(int, tolerance);

    // Static, so the picture is loaded for the first row only and the later rows read the same
    // constant image.
    static const QImage image = LoadPicture(Picture::MainDiagram);
    QVERIFY2(Near(image.pixelColor(at), colour, tolerance),
             qPrintable(image.pixelColor(at).name()));
}

void TestPictures::topPointColumnsCutOffAreWhite()
{
    const QImage image = LoadPicture(Picture::TopPoint);
    // The picture is 488 pixels wide, so columns 480 to 487 are its last eight. A grey value of
    // 250 rather than 255 still counts as white.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 480; x < 488; ++x)
            QVERIFY2(qGray(image.pixel(x, y)) >= 250, qPrintable(QString("%1,%2").arg(x).arg(y)));
}

// Runs without a GUI application object: the tests use QImage, which does not need one, whereas
// QPixmap would.
QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
