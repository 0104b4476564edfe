/*
 * Opens the main window under a row's desktop font or palette, grabs what it draws as an image,
 * and measures the ink of its texts there. Each size is compared with the same text drawn alone in
 * the same font, colours and pixel ratio, so a clipped text shows up as ink that is too small. A
 * row sets the font or palette either before the window opens or after, and in the second case
 * waits for the window to take it. Layout is compared in logical pixels, ink in device pixels,
 * with devicePixels() leading from one to the other.
 */
#include "../assets/spot_colours.h"
#include "designed_form.h"
#include "float_spin_edit.h"
#include "offscreen_screen.h"
#include "rendered_text.h"
#include "test_actions.h"
#include "window_suite.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

// The main window under the fonts and palettes of the desktops people run. Every text must
// show whole where the fixed layout puts it, and the dimensions must stay readable on their
// bright-green spots. Measured on what the window draws, against the same text drawn alone.

namespace {
// Position and size are rounded each on its own: at ratio 1.5 an x of 10 becomes 15 and a width of
// 7 becomes 11.
QRect devicePixels(const QRect& logical, qreal ratio)
{
    return {QPointF(logical.topLeft() * ratio).toPoint(), QSizeF(logical.size() * ratio).toSize()};
}

// Sizes of ink drawn by different painters agree to a device pixel.
bool sameSize(QSize seen, QSize alone, qreal ratio)
{
    // Rounded up, so ratio 1 allows one pixel of difference and ratio 1.5 allows two.
    const int slack = qCeil(ratio);
    return qAbs(seen.width() - alone.width()) <= slack &&
           qAbs(seen.height() - alone.height()) <= slack;
}

// Both sizes are in device pixels, so at ratio 2 they are twice what the layout's numbers suggest.
QString describe(const QString& text, QRect seen, QSize alone)
{
    return QStringLiteral("\"%1\": drawn %2x%3 at (%4, %5), whole it is %6x%7")
        .arg(text)
        .arg(seen.width())
        .arg(seen.height())
        .arg(seen.x())
        .arg(seen.y())
        .arg(alone.width())
        .arg(alone.height());
}

// Qt derives the roles not set here from the one button colour given to the constructor. The text
// roles are set by hand to make them surely light on the dark window and base.
QPalette darkPalette()
{
    QPalette palette(QColor(53, 53, 53));
    palette.setColor(QPalette::WindowText, QColor(238, 238, 236));
    palette.setColor(QPalette::Text, QColor(238, 238, 236));
    palette.setColor(QPalette::ButtonText, QColor(238, 238, 236));
    palette.setColor(QPalette::Base, QColor(45, 45, 45));
    return palette;
}
} // namespace

// The checks share no state of their own. Each works on the window as the test function has left
// it, so the texts have to be in the fields before a check is called.
class TestWindowFonts : public WindowSuite
{
    Q_OBJECT

public:
    // The tests open the windows themselves, because some rows need the font or palette set before
    // that and others after it.
    TestWindowFonts()
        : WindowSuite(Opening::ByTheTest, Showing::Exposed)
    {}

private slots:
    void textsShowWhole_data();
    void textsShowWhole();
    void dimensionsReadableUnderEveryPalette_data();
    void dimensionsReadableUnderEveryPalette();

private:
    // The image is in device pixels and carries its ratio, which the checks read from it before
    // they convert any geometry.
    QImage grab() const { return mainWindow().grab().toImage(); }
    // The window's picture alone, where the window shows it: the window without its labels.
    QImage withoutLabels(const QImage& grab) const;
    // A failing QVERIFY2 returns from the check it stands in, not from the test function, so the
    // checks after it still run and report on the same row.
    void checkFieldShowsWhole(const char* name);
    void checkButtonsShowWhole();
    void checkCaptionsStandApart();
    void checkDimensionsOnTheirSpots();
};

// Grabbing the picture widget renders it without the labels lying over it. Painting that over a
// copy of the window leaves an image that differs from the grab just where label text was drawn.
QImage TestWindowFonts::withoutLabels(const QImage& grab) const
{
    // The copy shares its pixels until the painter writes to it, so the caller's image stays as it
    // was.
    QImage blank = grab;
    QPainter painter(&blank);
    auto* image = control<QWidget>("Image1");
    // The position is relative to the picture's parent, so this fits only while that parent's
    // origin is the window's.
    painter.drawImage(image->pos(), image->grab().toImage());
    return blank;
}

void TestWindowFonts::textsShowWhole_data()
{
    // The package is there for the failure message only; it tells what to install when the family
    // is missing.
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("chosenWhileOpen");
    QTest::addColumn<QString>("package");
    QTest::addColumn<qreal>("scale"); // of the layout: the font's pixels over 12, at least 1

    // At 96 dots per inch 9 points are 12 pixels, hence scale 1.0. Likewise 14 points are about
    // 18.7 pixels, and 18.7 over 12 is the 14.0 / 9 of the large rows.
    QTest::newRow("DejaVu Sans 9, the bare X default")
        << "DejaVu Sans" << 9 << false << "fonts-dejavu-core" << 1.0;
    QTest::newRow("DejaVu Sans 10")
        << "DejaVu Sans" << 10 << false << "fonts-dejavu-core" << 10.0 / 9;
    QTest::newRow("Noto Sans 10, KDE Plasma's")
        << "Noto Sans" << 10 << false << "fonts-noto-core" << 10.0 / 9;
    QTest::newRow("Cantarell 11, GNOME's")
        << "Cantarell" << 11 << false << "fonts-cantarell" << 11.0 / 9;
    QTest::newRow("Cantarell 14, large text")
        << "Cantarell" << 14 << false << "fonts-cantarell" << 14.0 / 9;
    // Same font and scale as the row before: the layout must not depend on whether the font came
    // before the window or after it.
    QTest::newRow("Cantarell 14 chosen while the window is open")
        << "Cantarell" << 14 << true << "fonts-cantarell" << 14.0 / 9;
}

// The order of steps matters: the layout is checked first, then the texts at their start values,
// and last the longest dimensions, for which both fields have to be changed.
void TestWindowFonts::textsShowWhole()
{
    QFETCH(QString, family);
    QFETCH(int, pointSize);
    QFETCH(bool, chosenWhileOpen);
    QFETCH(QString, package);
    QFETCH(qreal, scale);
    // Qt would quietly substitute another font for a missing family, and the row would then
    // measure the wrong one.
    QVERIFY2(QFontDatabase::hasFamily(family),
             qPrintable(family + " is not installed (Debian package " + package + ")"));

    const QFont desktop(family, pointSize);
    if (chosenWhileOpen) {
        openWindows();
        QApplication::setFont(desktop);
        // The desktop's news reach the window through its event loop.
        QTRY_COMPARE(QFontInfo(mainWindow().font()).family(), family);
    } else {
        QApplication::setFont(desktop);
        openWindows();
    }
    // QFontInfo tells the font really in use, where QFont only repeats what was asked for.
    const QFontInfo chosen(mainWindow().font());
    qInfo("%s %dpt (%d px) is shown at %d px", qPrintable(family), pointSize,
          QFontInfo(desktop).pixelSize(), chosen.pixelSize());
    QCOMPARE(chosen.family(), family);
    // The window may show its text smaller than the desktop's font, but not larger.
    QVERIFY(chosen.pixelSize() <= QFontInfo(desktop).pixelSize());
    // The layout is the designed one at the text's scale: the window and its controls keep
    // their proportions.
    const DesignedForm<Ui::TfrmMain> designed;
    // Compared exactly, so the window has to round scaled lengths just as ScaledSize and
    // ScaledRect do.
    QCOMPARE(mainWindow().size(), ScaledSize(designed.clientSize(), scale));
    for (const char* name : {"fseFrekvens", "Button1"})
        QCOMPARE(control<QWidget>(name)->geometry(), ScaledRect(designed.rectOf(name), scale));

    checkCaptionsStandApart();
    checkButtonsShowWhole();
    checkFieldShowsWhole("fseFrekvens"); // 3,700 at the start
    TypeInto(control<FloatSpinEdit>("fseHjorneHoyde"), Localized("10#0"));
    // Away from the field, as a user moves on: its caret would count as text.
    QTest::keyClick(control<FloatSpinEdit>("fseHjorneHoyde"), Qt::Key_Tab);
    checkFieldShowsWhole("fseHjorneHoyde");
    // The lowest frequency gives the longest side, 50,0m, and with the highest corners the
    // highest feed point.
    TypeInto(control<FloatSpinEdit>("fseFrekvens"), "1");
    QCOMPARE(control<QLabel>("lh1")->text(), Localized("50#0m"));
    QCOMPARE(control<QLabel>("lv")->text(), Localized("45#3m"));
    checkDimensionsOnTheirSpots();
}

void TestWindowFonts::checkCaptionsStandApart()
{
    // The controls that carry text or take input outside the drawing; the dimension labels have
    // their own check.
    const char* names[] = {"Label1",  "Label2",  "fseFrekvens", "fseHjorneHoyde",
                           "btnExit", "Button1", "Button2"};
    // Comparing the names lets each pair through once and keeps a control from being compared with
    // itself: 7 names give 21 pairs.
    for (const char* first : names)
        for (const char* second : names)
            if (qstrcmp(first, second) < 0)
                QVERIFY2(!control<QWidget>(first)->geometry().intersects(
                             control<QWidget>(second)->geometry()),
                         qPrintable(QStringLiteral("%1 overlaps %2").arg(first, second)));

    const QImage image = grab();
    const qreal ratio = image.devicePixelRatio();
    // The search stays inside the caption's own rectangle, so a text too long for it is cut there
    // and measures less than it does alone.
    for (const char* name : {"Label1", "Label2"}) {
        auto* caption = control<QLabel>(name);
        const QColor text = caption->palette().color(QPalette::WindowText);
        const QColor background = caption->palette().color(QPalette::Window);
        const QRect seen = InkBounds(image, background, devicePixels(caption->geometry(), ratio));
        const QSize alone = InkSize(caption->text(), caption->font(), text, background, ratio);
        QVERIFY2(sameSize(seen.size(), alone, ratio),
                 qPrintable(describe(caption->text(), seen, alone)));
    }
}

// Grabs each button with its text and again without it. Frame and background are alike in both
// images, so what differs is the text.
void TestWindowFonts::checkButtonsShowWhole()
{
    for (const char* name : {"btnExit", "Button1", "Button2"}) {
        auto* button = control<QPushButton>(name);
        const QString text = button->text();
        const QImage seen = button->grab().toImage();
        button->setText(QString());
        const QImage blank = button->grab().toImage();
        // Put back before anything is verified, since a failing QVERIFY2 would leave the button
        // empty for the checks that follow.
        button->setText(text);
        const qreal ratio = seen.devicePixelRatio();
        // Inside the bevel, which is no text.
        const QRect inside = devicePixels(button->rect().adjusted(2, 2, -2, -2), ratio);
        const QRect ink = InkBounds(seen, blank, inside);
        const QSize alone =
            InkSize(text, button->font(), button->palette().color(QPalette::ButtonText),
                    button->palette().color(QPalette::Button), ratio);
        QVERIFY2(sameSize(ink.size(), alone, ratio), qPrintable(describe(text, ink, alone)));
    }
}

// Takes the text from the line edit inside the spin field but grabs the whole field, so the edit's
// geometry, being relative to its parent, fits the image. Ink is whatever differs from the edit's
// base colour.
void TestWindowFonts::checkFieldShowsWhole(const char* name)
{
    auto* field = control<FloatSpinEdit>(name);
    const QLineEdit* edit = field->findChild<QLineEdit*>();
    const QImage image = field->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QColor base = edit->palette().color(QPalette::Base);
    const QRect ink = InkBounds(image, base, devicePixels(edit->geometry(), ratio));
    const QSize alone =
        InkSize(edit->text(), edit->font(), edit->palette().color(QPalette::Text), base, ratio);
    QVERIFY2(sameSize(ink.size(), alone, ratio), qPrintable(describe(edit->text(), ink, alone)));
}

// Checks two things for each label: its text has the full size, and it lies on the green of its
// spot in the picture beneath.
void TestWindowFonts::checkDimensionsOnTheirSpots()
{
    const QImage image = grab();
    const QImage blank = withoutLabels(image);
    const qreal ratio = image.devicePixelRatio();
    // Grabbed apart from the window, so the label's own text cannot be taken for a pixel that is
    // not green.
    const QImage picture = control<QWidget>("Image1")->grab().toImage();
    // The ink is found in window coordinates and the picture starts at its own origin, so this
    // offset is subtracted before the lookup. The empty size plays no part, as only the corner is
    // used.
    const QPoint pictureOffset =
        devicePixels(QRect(control<QWidget>("Image1")->pos(), QSize()), ratio).topLeft();
    for (const char* name : kDimensionLabels) {
        auto* label = control<QLabel>(name);
        const QRect ink = InkBounds(image, blank, devicePixels(label->geometry(), ratio));
        const QSize alone = InkSize(label->text(), label->font(), Qt::black, kSpotGreen, ratio);
        QVERIFY2(sameSize(ink.size(), alone, ratio),
                 qPrintable(QString(name) + ": " + describe(label->text(), ink, alone)));
        // All of it on solid spot green, none on the grass around.
        const QPoint offPicture =
            FirstNonSpotPixel(picture, ink.translated(-pictureOffset).adjusted(-1, -1, 1, 1));
        // The ink is searched with a margin of one pixel on each side, so 20x10 of ink needs 22x12
        // of green, and text that just touches the spot's edge fails.
        QVERIFY2(offPicture.isNull(),
                 qPrintable(QStringLiteral("%1: text over (%2, %3), off its spot")
                                .arg(name)
                                .arg(offPicture.x())
                                .arg(offPicture.y())));
    }
}

void TestWindowFonts::dimensionsReadableUnderEveryPalette_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("chosenWhileOpen");

    // Read while the rows are being built, before a row has set a palette, so it is the one the
    // application started with.
    QTest::newRow("light, as on a bare X server") << QApplication::palette() << false;
    QTest::newRow("dark, light text") << darkPalette() << false;
    QTest::newRow("dark chosen while the window is open") << darkPalette() << true;
}

// The labels lie on a picture that stays green whatever the palette, so their contrast must hold
// in light and dark rows alike, while the caption has to change with the palette.
void TestWindowFonts::dimensionsReadableUnderEveryPalette()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, chosenWhileOpen);

    if (chosenWhileOpen) {
        openWindows();
        QApplication::setPalette(palette);
        // The palette reaches an open window through its events; grabbing before that would
        // measure the old colours.
        QTRY_COMPARE(mainWindow().palette().color(QPalette::Window),
                     palette.color(QPalette::Window));
    } else {
        QApplication::setPalette(palette);
        openWindows();
    }
    const QImage image = grab();
    const QImage blank = withoutLabels(image);
    const qreal ratio = image.devicePixelRatio();
    for (const char* name : kDimensionLabels) {
        const QRect place = devicePixels(control<QLabel>(name)->geometry(), ratio);
        const double contrast = TextContrast(image, blank, place, kSpotGreen);
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1: contrast %2:1 on its spot")
                                                 .arg(name)
                                                 .arg(contrast, 0, 'f', 2)));
    }
    // Everything else follows the palette: the captions are drawn in its text colour.
    auto* caption = control<QLabel>("Label1");
    const QColor text = palette.color(QPalette::WindowText);
    const QColor window = palette.color(QPalette::Window);
    QCOMPARE(caption->palette().color(QPalette::WindowText), text);
    const QRect ink = InkBounds(image, window, devicePixels(caption->geometry(), ratio));
    // Without ink the loops below would not run at all, and the failure would wrongly blame the
    // text colour.
    QVERIFY(!ink.isNull());
    bool drawnInTextColour = false;
    // Smoothed edges mix text and background, so it is enough that one pixel comes near the full
    // text colour; the search ends there.
    for (int y = ink.top(); y <= ink.bottom() && !drawnInTextColour; ++y)
        for (int x = ink.left(); x <= ink.right() && !drawnInTextColour; ++x)
            drawnInTextColour = Near(image.pixelColor(x, y), text, 24);
    QVERIFY2(drawnInTextColour, "the caption is not drawn in the palette's text colour");
}

int main(int argc, char** argv)
{
    // Room for the window at the largest text of the rows, at both device pixel ratios.
    UseOffscreenScreenOfSize({1920, 1200});
    // The platform is loaded when the application object is made, so the screen has to be
    // described before this line.
    QApplication app(argc, argv);
    TestWindowFonts test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_window_fonts.moc"
