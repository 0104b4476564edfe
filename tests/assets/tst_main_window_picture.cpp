#include "../assets/spot_colours.h"
#include "picture_control.h"
#include "window_suite.h"

#include <QLabel>
#include <QtTest>

namespace {
// A pixel of a grab, addressed in device-independent pixels.
QColor at(const QImage& grab, QPoint logical)
{
    return grab.pixelColor((QPointF(logical) * grab.devicePixelRatio()).toPoint());
}
} // namespace

// The main diagram as the main window shows it, with the labels standing on their spots, at
// whatever device pixel ratio the screen has.
class TestMainWindowPicture : public WindowSuite
{
    Q_OBJECT

public:
    TestMainWindowPicture()
        : WindowSuite(Opening::BeforeEachTest, Showing::Exposed)
    {}

private slots:
    void pictureAtNaturalSize();
    void labelsStandOnTheirSpots();
};

void TestMainWindowPicture::pictureAtNaturalSize()
{
    TfrmMain& window = mainWindow();
    const QImage grab = window.grab().toImage();
    auto* image = control<PictureControl>("Image1");
    const QImage picture = image->grab().toImage();
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(635, 472));
    // The drawing made for the screen's ratio, not a scaled one.
    QCOMPARE(image->picture().devicePixelRatio(), window.devicePixelRatioF());
    QCOMPARE(image->picture().deviceIndependentSize(), QSizeF(635, 472));
    QCOMPARE(window.size(), QSize(656, 529));
    // Corner pixels of the picture at client (10, 0), (644, 0), (10, 471), (644, 471).
    for (const QPoint corner : {QPoint(0, 0), QPoint(634, 0), QPoint(0, 471), QPoint(634, 471)})
        QCOMPARE(at(grab, corner + QPoint(10, 0)), at(picture, corner));
    // Left of the picture is the window's own background, not sky.
    QVERIFY(!Near(at(grab, {5, 5}), QColor(102, 101, 254), 10));
}

void TestMainWindowPicture::labelsStandOnTheirSpots()
{
    TfrmMain& window = mainWindow();
    const QImage grab = window.grab().toImage();
    QWidget* image = control<QWidget>("Image1");
    const QImage picture = image->grab().toImage();

    for (const LabelSpot& spot : kLabelSpots) {
        const auto* label = control<QLabel>(spot.label);
        QCOMPARE(label->pos(), image->pos() + spot.topLeft);
        // The label has no background: its corner shows the spot.
        QVERIFY2(Near(at(grab, label->pos()), kSpotGreen, 8), spot.label);
        // Its text fits inside the solid green box.
        QVERIFY2(label->width() <= kLabelBox.width(), spot.label);
        const qreal ratio = picture.devicePixelRatio();
        const QRect box(QPointF(spot.topLeft * ratio).toPoint(), kLabelBox * ratio);
        QVERIFY2(FirstNonSpotPixel(picture, box).isNull(), spot.label);
        // And the text is there, dark on green.
        bool darkText = false;
        for (int y = 0; y < label->height() && !darkText; ++y)
            for (int x = 0; x < label->width() && !darkText; ++x)
                darkText = qGray(at(grab, label->pos() + QPoint(x, y)).rgb()) < 90;
        QVERIFY2(darkText, spot.label);
    }
}

QTEST_MAIN(TestMainWindowPicture)
#include "tst_main_window_picture.moc"
