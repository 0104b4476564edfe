#include "../assets/spot_colours.h"
#include "u_frmMain.h"

#include <QLabel>
#include <QtTest>

// The main diagram as the main window shows it, with the labels standing on their spots.
class TestMainWindowPicture : public QObject
{
    Q_OBJECT

private slots:
    void pictureAtNaturalSize();
    void labelsStandOnTheirSpots();
};

void TestMainWindowPicture::pictureAtNaturalSize()
{
    TfrmMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage grab = window.grab().toImage();
    const QImage picture = window.findChild<QWidget*>("Image1")->grab().toImage();
    QCOMPARE(picture.size(), QSize(635, 472));
    // Corner pixels of the picture at client (10, 0), (644, 0), (10, 471), (644, 471).
    for (const QPoint corner : {QPoint(0, 0), QPoint(634, 0), QPoint(0, 471), QPoint(634, 471)})
        QCOMPARE(grab.pixelColor(corner + QPoint(10, 0)), picture.pixelColor(corner));
    // Left of the picture is the window's own background, not sky.
    QVERIFY(!Near(grab.pixelColor(5, 5), QColor(102, 101, 254), 10));
}

void TestMainWindowPicture::labelsStandOnTheirSpots()
{
    TfrmMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage grab = window.grab().toImage();
    const QImage picture = window.findChild<QWidget*>("Image1")->grab().toImage();

    for (const LabelSpot& spot : kLabelSpots) {
        const auto* label = window.findChild<QLabel*>(spot.label);
        QCOMPARE(label->pos(), spot.topLeft + QPoint(10, 0));
        // The label has no background: its corner shows the spot.
        QVERIFY2(Near(grab.pixelColor(label->pos()), kSpotGreen, 8), spot.label);
        // Its text fits inside the solid green box.
        QVERIFY2(label->width() <= kLabelBox.width(), spot.label);
        const QPoint stray = FirstNonSpotPixel(picture, QRect(spot.topLeft, kLabelBox));
        QVERIFY2(stray.isNull(), spot.label);
        // And the text is there, dark on green.
        bool darkText = false;
        for (int y = 0; y < label->height() && !darkText; ++y)
            for (int x = 0; x < label->width() && !darkText; ++x)
                darkText = qGray(grab.pixel(label->pos() + QPoint(x, y))) < 90;
        QVERIFY2(darkText, spot.label);
    }
}

QTEST_MAIN(TestMainWindowPicture)
#include "tst_main_window_picture.moc"
