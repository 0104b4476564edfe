#include "assets/pictures.h"
#include "control_of.h"
#include "designed_form.h"
#include "float_spin_edit.h"
#include "layout/layout_scale.h"
#include "offscreen_screen.h"
#include "picture_control.h"
#include "test_actions.h"
#include "window_suite.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QScreen>
#include <QtTest>

#include <span>

// The windows at the user's text size: a font larger than the design's 12 pixels lays every
// window out that much larger as a whole, as a scaled screen would, up to what the screen
// holds; the design font and smaller ones leave every pixel where it was. The rectangles come
// from the forms themselves, set up on a bare widget.

namespace {
// The picture's own size, in device-independent pixels, as a designed window shows it.
QSize naturalSize(Picture picture)
{
    return LoadPicture(picture).deviceIndependentSize().toSize();
}

// A picture scaled to whole device pixels is as large as its place to within one of them.
bool coversToADevicePixel(const QImage& picture, const QSize& place)
{
    const QSizeF size = picture.deviceIndependentSize();
    const qreal pixel = 1.0 / picture.devicePixelRatio();
    return qAbs(size.width() - place.width()) <= pixel &&
           qAbs(size.height() - place.height()) <= pixel;
}

const char* const kControls[] = {"btnExit",        "Image1",  "fseFrekvens",
                                 "fseHjorneHoyde", "Button1", "Button2"};
// The captions: labels that keep their corner and take the size of their text, as the
// dimension labels do.
const char* const kCaptions[] = {"Label1", "Label2"};
} // namespace

class TestLayoutScale : public WindowSuite
{
    Q_OBJECT

public:
    TestLayoutScale()
        : WindowSuite(Opening::ByTheTest, Showing::Exposed)
    {}

private slots:
    void windowsFollowTheTextSize_data();
    void windowsFollowTheTextSize();
    void neverLargerThanTheScreen();
    void newDesktopFontLaysOutAnewKeepingValues();
    void fittingScale_data();
    void fittingScale();
    void windowLayoutScale_data();
    void windowLayoutScale();

private:
    void checkMainWindowAt(qreal scale);
    template <typename Form>
    void checkDetailWindowAt(const DetailWindow& window, Picture picture, qreal scale);
};

void TestLayoutScale::checkMainWindowAt(qreal scale)
{
    const DesignedForm<Ui::TfrmMain> designed;
    QCOMPARE(mainWindow().size(), ScaledSize(designed.clientSize(), scale));
    for (const char* name : kControls)
        QCOMPARE(control<QWidget>(name)->geometry(), ScaledRect(designed.rectOf(name), scale));
    for (const auto& names : {std::span<const char* const>(kCaptions),
                              std::span<const char* const>(kDimensionLabels)}) {
        for (const char* name : names) {
            auto* label = control<QLabel>(name);
            QCOMPARE(label->pos(), ScaledRect(designed.rectOf(name), scale).topLeft());
            QCOMPARE(label->size(), label->sizeHint());
        }
    }
    const QImage& picture = control<PictureControl>("Image1")->picture();
    QVERIFY(coversToADevicePixel(picture, ScaledSize(naturalSize(Picture::MainDiagram), scale)));
}

template <typename Form>
void TestLayoutScale::checkDetailWindowAt(const DetailWindow& window, Picture picture, qreal scale)
{
    const DesignedForm<Form, QDialog> designed;
    QCOMPARE(window.size(), ScaledSize(designed.clientSize(), scale));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    auto* image = ControlOf<PictureControl>(window, "Image1");
    QCOMPARE(image->geometry(), ScaledRect(designed.rectOf("Image1"), scale));
    QVERIFY(coversToADevicePixel(image->picture(), ScaledSize(naturalSize(picture), scale)));
}

void TestLayoutScale::windowsFollowTheTextSize_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<qreal>("scale"); // the font's pixels at 96 dpi over 12
    // Whether the text keeps the user's size. DejaVu's wide letters and Noto's tall lines
    // need a little more room than the layout has for them, scaled or not.
    QTest::addColumn<bool>("userSizeFits");

    QTest::newRow("DejaVu Sans 9, the design font: as designed")
        << "DejaVu Sans" << 9 << 1.0 << false;
    QTest::newRow("DejaVu Sans 8, smaller: as designed") << "DejaVu Sans" << 8 << 1.0 << false;
    QTest::newRow("Noto Sans 10, KDE Plasma's: 10/9") << "Noto Sans" << 10 << 10.0 / 9 << false;
    QTest::newRow("Cantarell 11, GNOME's: 11/9") << "Cantarell" << 11 << 11.0 / 9 << true;
    QTest::newRow("Cantarell 14, large text: 14/9") << "Cantarell" << 14 << 14.0 / 9 << true;
}

void TestLayoutScale::windowsFollowTheTextSize()
{
    QFETCH(QString, family);
    QFETCH(int, pointSize);
    QFETCH(qreal, scale);
    QFETCH(bool, userSizeFits);
    QVERIFY2(QFontDatabase::hasFamily(family), qPrintable(family + " is not installed"));

    QApplication::setFont(QFont(family, pointSize));
    openWindows();
    checkMainWindowAt(scale);
    checkDetailWindowAt<Ui::TfrmToppPunkt>(windows().toppPunkt, Picture::TopPoint, scale);
    checkDetailWindowAt<Ui::TfrmButterfly>(windows().butterfly, Picture::Butterfly, scale);
    // The text at the user's own size where it fits its place, else as large as fits.
    const int user = QFontInfo(QApplication::font()).pixelSize();
    const int shown = QFontInfo(mainWindow().font()).pixelSize();
    QVERIFY(shown <= user);
    if (userSizeFits)
        QCOMPARE(shown, user);
}

void TestLayoutScale::neverLargerThanTheScreen()
{
    // 40 pixels would make the window more than three times as large.
    QFont huge = QApplication::font();
    huge.setPixelSize(40);
    QApplication::setFont(huge);
    openWindows();

    const QRect available = mainWindow().screen()->availableGeometry();
    QVERIFY2(available.contains(mainWindow().frameGeometry()),
             qPrintable(QStringLiteral("%1x%2 with its frame on %3x%4")
                            .arg(mainWindow().frameGeometry().width())
                            .arg(mainWindow().frameGeometry().height())
                            .arg(available.width())
                            .arg(available.height())));
    // As large as fits: within a title bar of the screen's height or width.
    QVERIFY(mainWindow().height() >= available.height() - 64 ||
            mainWindow().width() >= available.width() - 64);
    // Scaled as a whole: the picture keeps the window's proportions to a pixel. The scale is
    // the screen's, not one of whole pixels, so it is known here only to a pixel's rounding.
    const DesignedForm<Ui::TfrmMain> designed;
    const qreal scale = qreal(mainWindow().height()) / designed.clientSize().height();
    const QRect picture = ScaledRect(designed.rectOf("Image1"), scale);
    const QRect shown = control<QWidget>("Image1")->geometry();
    QVERIFY(qAbs(mainWindow().width() - designed.clientSize().width() * scale) <= 1);
    QVERIFY(qAbs(shown.width() - picture.width()) <= 1 &&
            qAbs(shown.height() - picture.height()) <= 1 && qAbs(shown.x() - picture.x()) <= 1);
}

void TestLayoutScale::newDesktopFontLaysOutAnewKeepingValues()
{
    openWindows();
    checkMainWindowAt(1.0);
    TypeInto(control<FloatSpinEdit>("fseFrekvens"), Localized("14#2"));
    TypeInto(control<FloatSpinEdit>("fseHjorneHoyde"), Localized("5#5"));
    const QString side = control<QLabel>("lh1")->text();

    QApplication::setFont(QFont("Cantarell", 14));
    const QSize designed = DesignedForm<Ui::TfrmMain>().clientSize();
    QTRY_COMPARE(mainWindow().size(), ScaledSize(designed, 14.0 / 9));
    checkMainWindowAt(14.0 / 9);
    checkDetailWindowAt<Ui::TfrmToppPunkt>(windows().toppPunkt, Picture::TopPoint, 14.0 / 9);
    QCOMPARE(TextOf(control<FloatSpinEdit>("fseFrekvens")), Localized("14#2"));
    QCOMPARE(TextOf(control<FloatSpinEdit>("fseHjorneHoyde")), Localized("5#5"));
    QCOMPARE(control<QLabel>("lh1")->text(), side);

    // And back to the design font: every pixel where it was.
    QApplication::setFont(desktopFont());
    QTRY_COMPARE(mainWindow().size(), designed);
    checkMainWindowAt(1.0);
}

int main(int argc, char** argv)
{
    // Room for the largest window of the rows, at both device pixel ratios.
    UseOffscreenScreenOfSize({1920, 1200});
    QApplication app(argc, argv);
    TestLayoutScale test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_layout_scale.moc"

void TestLayoutScale::fittingScale_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<qreal>("scale");

    // The main window's client area is 656x529, with a frame of 8x30 around it.
    QTest::newRow("1280x800: room to spare") << QSize(1280, 800) << 770.0 / 529;
    QTest::newRow("exactly the window and its frame") << QSize(664, 559) << 1.0;
    QTest::newRow("800x360, too low: never below the design") << QSize(800, 360) << 1.0;
    QTest::newRow("360x640, too narrow: never below the design") << QSize(360, 640) << 1.0;
    QTest::newRow("a screen not yet sized: as designed") << QSize(0, 0) << 1.0;
}

void TestLayoutScale::fittingScale()
{
    QFETCH(QSize, available);
    QFETCH(qreal, scale);
    QCOMPARE(FittingScale(QSize(656, 529), QSize(8, 30), available), scale);
}

void TestLayoutScale::windowLayoutScale_data()
{
    QTest::addColumn<qreal>("textScale");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<qreal>("scale");

    // The main window's client area and frame, as above.
    QTest::newRow("the design's text: as designed") << 1.0 << QSize(1920, 1080) << 1.0;
    QTest::newRow("the design's text on a small screen: still as designed")
        << 1.0 << QSize(360, 640) << 1.0;
    QTest::newRow("a 14-point text with room: 14/9") << 14.0 / 9 << QSize(1920, 1080) << 14.0 / 9;
    QTest::newRow("twice the text: as large as the screen holds")
        << 2.0 << QSize(1280, 800) << 770.0 / 529;
    QTest::newRow("a larger text on a small screen: never below the design")
        << 1.5 << QSize(800, 360) << 1.0;
}

void TestLayoutScale::windowLayoutScale()
{
    QFETCH(qreal, textScale);
    QFETCH(QSize, available);
    QFETCH(qreal, scale);
    QCOMPARE(WindowLayoutScale(textScale, QSize(656, 529), QSize(8, 30), available), scale);
}
