/*
 * Feeds broken or mislabelled JPEG streams to DecodeJpeg and requires a PictureError for each one.
 * The data function starts from the embedded main diagram and damages copies of it, or pairs an
 * intact stream with a size or component count it does not have. Qt Test then runs damagedStreams
 * once per row. A separate slot decodes the intact diagram twice and compares the results.
 */
#include "assets/jpeg_decoder.h"
#include "assets/picture_error.h"
#include "assets/pictures.h"

#include <QtTest>

#include <vector>

// Damaged streams give a PictureError: never a crash, an exit from inside libjpeg, or a
// picture with grey filled in where data was missing.
class TestJpegDecoder : public QObject
{
    Q_OBJECT

private slots:
    void damagedStreams_data();
    void damagedStreams();
    void streamThatDecodesTwiceGivesTheSamePicture();
};

namespace {
std::vector<std::uint8_t> mainDiagram()
{
    const auto stream = EmbeddedJpeg(Picture::MainDiagram);
    return {stream.begin(), stream.end()};
}
const PictureFormat kMainFormat{{635, 472}, 3};

// Offset of the first byte of entropy-coded data: just after the start-of-scan header.
std::size_t scanDataStart(const std::vector<std::uint8_t>& stream)
{
    // Starts past the two-byte start marker and looks for ff da. The big-endian length after a
    // marker counts its own two bytes, so a marker at offset 600 with length 12 gives 600 + 2 + 12
    // = 614. The bound keeps both length bytes inside the stream.
    for (std::size_t i = 2; i + 3 < stream.size(); ++i)
        if (stream[i] == 0xff && stream[i + 1] == 0xda)
            return i + 2 + ((stream[i + 2] << 8) | stream[i + 3]);
    return 0;
}
} // namespace

void TestJpegDecoder::damagedStreams_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("components");

    const auto whole = mainDiagram();
    const auto bytes = [](const std::vector<std::uint8_t>& v) {
        return QByteArray(reinterpret_cast<const char*>(v.data()),
                          static_cast<qsizetype>(v.size()));
    };

    QTest::newRow("empty") << QByteArray() << 635 << 472 << 3;
    QTest::newRow("only the start marker") << QByteArray("\xff\xd8", 2) << 635 << 472 << 3;
    QTest::newRow("not a JPEG at all")
        << QByteArray("GIF89a and then some text") << 635 << 472 << 3;

    auto truncated = whole;
    // The headers stay whole. By default libjpeg only warns about a premature end and carries on
    // with filler, so this row requires the decoder to treat that as an error.
    truncated.resize(whole.size() / 2);
    QTest::newRow("cut off halfway") << bytes(truncated) << 635 << 472 << 3;
    auto headerOnly = whole;
    headerOnly.resize(scanDataStart(whole) + 10);
    QTest::newRow("cut off just after the scan header") << bytes(headerOnly) << 635 << 472 << 3;

    auto badStart = whole;
    badStart[1] = 0x00;
    QTest::newRow("corrupted start marker") << bytes(badStart) << 635 << 472 << 3;

    auto badFrame = whole;
    // After the two marker bytes come length (2), precision (1), height (2) and width (2), which
    // puts the component count at offset 9. Three components make a frame header of length 17,
    // while seven would need 29. If no ff c0 were found, the stream would stay intact and the row
    // would fail.
    for (std::size_t i = 2; i + 1 < badFrame.size(); ++i)
        if (badFrame[i] == 0xff && badFrame[i + 1] == 0xc0) {
            badFrame[i + 9] = 7; // a component count the frame header's length cannot hold
            break;
        }
    QTest::newRow("corrupted frame header") << bytes(badFrame) << 635 << 472 << 3;

    auto badData = whole;
    const std::size_t start = scanDataStart(whole);
    for (std::size_t i = start + 2000; i < start + 2400; ++i)
        badData[i] = 0xff; // markers where entropy-coded data should be
    QTest::newRow("garbage inside the picture data") << bytes(badData) << 635 << 472 << 3;

    // The size is the butterfly's real one, so the component count is the only mismatch.
    QTest::newRow("grey stream where colour is expected")
        << bytes({EmbeddedJpeg(Picture::Butterfly).begin(), EmbeddedJpeg(Picture::Butterfly).end()})
        << 480 << 267 << 3;
    QTest::newRow("colour stream where grey is expected") << bytes(whole) << 635 << 472 << 1;
    QTest::newRow("wrong size") << bytes(whole) << 634 << 472 << 3;
}

void TestJpegDecoder::damagedStreams()
{
    QFETCH(QByteArray, stream);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, components);

    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(stream.data()),
                                             static_cast<std::size_t>(stream.size()));
    // The macro checks the exception's type but does not hand the exception over, so the decoding
    // is repeated below to read its message. It also has to come first: the try block alone would
    // pass if nothing were thrown.
    QVERIFY_THROWS_EXCEPTION(PictureError,
                             DecodeJpeg(data, PictureFormat{{width, height}, components}));
    try {
        DecodeJpeg(data, PictureFormat{{width, height}, components});
    } catch (const PictureError& error) {
        QVERIFY(std::string(error.what()).size() > 5); // says what went wrong
    }
}

void TestJpegDecoder::streamThatDecodesTwiceGivesTheSamePicture()
{
    const auto whole = mainDiagram();
    // The second run would show any state that the first one left behind.
    const QImage first = DecodeJpeg(whole, kMainFormat);
    const QImage second = DecodeJpeg(whole, kMainFormat);
    QCOMPARE(first, second);
}

QTEST_GUILESS_MAIN(TestJpegDecoder)
#include "tst_jpeg_decoder.moc"
