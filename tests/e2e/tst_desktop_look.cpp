#include "../assets/spot_colours.h"
#include "assets/pictures.h"
#include "designed_rects.h"
#include "e2e_environment.h"
#include "private_session_bus.h"
#include "program_on_display.h"
#include "rendered_text.h"
#include "user_session.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>

using namespace std::literals;

// The real program under the themes and fonts that desktops hand it: qt6ct's configuration as
// KDE and many tiling desktops set it, and the GTK platform theme as GNOME users get it. On an
// X display of the test's own, the screen is read back as the user sees it: the dimensions
// must stand out from their bright-green spots, and every text must show whole.

namespace {
// Room for the window at twice its size, and at twice that of a text 11/9 of the design's.
const QSize kScreenSize(1700, 1400);
const QString kForm = QStringLiteral("u_frmMain");

struct Control {
    QString name;
    QRect geometry; // as designed
};
Control designed(const char* name)
{
    return {QLatin1String(name), DesignedRect(kForm, QLatin1String(name))};
}

// Each caption up to where the next control begins, and down to the field below it.
Control captionRoom(const char* caption, const char* next, const char* below)
{
    const QRect label = DesignedRect(kForm, QLatin1String(caption));
    const QPoint end(DesignedRect(kForm, QLatin1String(next)).left() - 1,
                     DesignedRect(kForm, QLatin1String(below)).top() - 1);
    return {QLatin1String(caption), QRect(label.topLeft(), end)};
}

QString at(const QRect& rect)
{
    return QStringLiteral("(%1, %2) %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}
} // namespace

class TestDesktopLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void readableAndWhole_data();
    void readableAndWhole();

private:
    QProcessEnvironment environmentFor(const QString& theme, const QString& locale,
                                       const QString& configHome) const;
    // The screen once `drawn` holds for it and it has stopped changing.
    QImage settledScreen(const std::function<bool(const QImage&)>& drawn);
    // Whether every dimension label has drawn its text.
    bool dimensionsDrawn(const QImage& screen) const;
    // `keys` typed into the control at `place` after selecting its whole text, then Tab.
    bool typeInto(const QPoint& place, const QStringList& keys);
    // Where a rectangle of the designed window lies on the screen, laid out at the text's
    // scale and drawn at the screen's.
    QRect onScreen(const QRect& designed) const
    {
        const QRect laidOut = ScaledRect(designed, m_textScale);
        return {m_origin + laidOut.topLeft() * m_scale, laidOut.size() * m_scale};
    }
    // The screen as it would be without the dimension labels: the picture where it lies.
    QImage withoutLabels(const QImage& screen) const;

    QString checkDimensions(const QImage& screen) const;
    QString checkField(const QImage& screen, const Control& field) const;
    QString checkButtons(const QImage& screen) const;
    QString checkCaptions(const QImage& screen) const;
    void keepScreenshot(const QImage& screen, const QString& name) const;

    E2eEnvironment m_environment;
    PrivateSessionBus m_bus;
    QTemporaryDir m_directory;
    QImage m_picture; // at the screen's scale, addressed in its own pixels
    std::unique_ptr<ProgramOnDisplay> m_running;
    QPoint m_origin;         // the main window's top-left corner on the screen
    int m_scale = 1;         // screen pixels to a window pixel
    qreal m_textScale = 1.0; // the layout's, for the user's text size
    QPoint m_pictureOffset;
    Control m_frequency;
    Control m_cornerHeight;
    QList<Control> m_buttons;
    QList<Control> m_captions;
};

void TestDesktopLook::initTestCase()
{
    QVERIFY2(
        !QStandardPaths::locate(QStandardPaths::GenericDataLocation, "qt6ct/colors/darker.conf")
             .isEmpty(),
        "qt6ct is not installed (Debian package qt6ct)");
    QVERIFY2(QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                               "/platformthemes/libqgtk3.so"),
             "the GTK platform theme is not installed (Debian package qt6-gtk-platformtheme)");
    QVERIFY(m_directory.isValid());
    m_pictureOffset = DesignedRect(kForm, "Image1").topLeft();
    m_frequency = designed("fseFrekvens");
    m_cornerHeight = designed("fseHjorneHoyde");
    m_buttons = {designed("btnExit"), designed("Button1"), designed("Button2")};
    m_captions = {captionRoom("Label1", "fseHjorneHoyde", "fseFrekvens"),
                  captionRoom("Label2", "Button1", "fseHjorneHoyde")};
    QString fault;
    QVERIFY2(m_environment.start(kScreenSize, fault), qPrintable(fault));
    QVERIFY2(m_bus.start(m_directory.path()), qPrintable(m_bus.error()));
}

void TestDesktopLook::cleanup()
{
    m_running.reset();
    if (m_environment.display)
        m_environment.display->setResources({});
}

void TestDesktopLook::cleanupTestCase()
{
    m_bus.stop();
    m_environment.stop();
}

void TestDesktopLook::readableAndWhole_data()
{
    QTest::addColumn<QString>("theme");      // QT_QPA_PLATFORMTHEME
    QTest::addColumn<QString>("font");       // family and point size
    QTest::addColumn<QString>("colours");    // qt6ct colour scheme file, or GTK_THEME
    QTest::addColumn<QString>("locale");     // LC_ALL
    QTest::addColumn<QString>("scaling");    // none, Xft.dpi or QT_SCALE_FACTOR, doubling all
    QTest::addColumn<QString>("screenshot"); // file name, when screenshots are kept
    QTest::addColumn<qreal>("textScale");    // the font's pixels at 96 dpi over 12, at least 1

    QTest::newRow("qt6ct, Cantarell 11, light") << "qt6ct"
                                                << "Cantarell,11"
                                                << ""
                                                << "nb_NO.UTF-8"
                                                << ""
                                                << "cantarell-11-light" << 11.0 / 9;
    QTest::newRow("qt6ct, Cantarell 11, darker") << "qt6ct"
                                                 << "Cantarell,11"
                                                 << "darker.conf"
                                                 << "nb_NO.UTF-8"
                                                 << ""
                                                 << "cantarell-11-dark" << 11.0 / 9;
    QTest::newRow("qt6ct, Cantarell 14 for large text, darker") << "qt6ct"
                                                                << "Cantarell,14"
                                                                << "darker.conf"
                                                                << "en_US.UTF-8"
                                                                << ""
                                                                << "cantarell-14-dark" << 14.0 / 9;
    QTest::newRow("qt6ct, DejaVu Sans 10, dusk") << "qt6ct"
                                                 << "DejaVu Sans,10"
                                                 << "dusk.conf"
                                                 << "en_US.UTF-8"
                                                 << ""
                                                 << "dejavu-10-dusk" << 10.0 / 9;
    QTest::newRow("qt6ct, Noto Sans 10, darker") << "qt6ct"
                                                 << "Noto Sans,10"
                                                 << "darker.conf"
                                                 << "nb_NO.UTF-8"
                                                 << ""
                                                 << "noto-10-dark" << 10.0 / 9;
    QTest::newRow("qt6ct, Cantarell 11, darker, Xft.dpi 192")
        << "qt6ct"
        << "Cantarell,11"
        << "darker.conf"
        << "nb_NO.UTF-8"
        << "Xft.dpi"
        << "cantarell-11-dark-xft-dpi-192" << 11.0 / 9;
    QTest::newRow("GTK, Adwaita dark, Cantarell 11") << "gtk3"
                                                     << "Cantarell 11"
                                                     << "Adwaita:dark"
                                                     << "nb_NO.UTF-8"
                                                     << ""
                                                     << "gtk-adwaita-dark" << 11.0 / 9;
    QTest::newRow("GTK, Adwaita dark, Cantarell 14") << "gtk3"
                                                     << "Cantarell 14"
                                                     << "Adwaita:dark"
                                                     << "en_US.UTF-8"
                                                     << ""
                                                     << "gtk-adwaita-dark-14" << 14.0 / 9;
    QTest::newRow("GTK, Adwaita dark, Cantarell 11, QT_SCALE_FACTOR 2")
        << "gtk3"
        << "Cantarell 11"
        << "Adwaita:dark"
        << "en_US.UTF-8"
        << "QT_SCALE_FACTOR"
        << "gtk-adwaita-dark-scale-2" << 11.0 / 9;
}

void TestDesktopLook::readableAndWhole()
{
    QFETCH(QString, theme);
    QFETCH(QString, font);
    QFETCH(QString, colours);
    QFETCH(QString, locale);
    QFETCH(QString, scaling);
    QFETCH(QString, screenshot);
    QFETCH(qreal, textScale);
    m_scale = scaling.isEmpty() ? 1 : 2;
    m_textScale = textScale;
    m_picture = LoadPicture(Picture::MainDiagram, m_scale, m_textScale);
    m_picture.setDevicePixelRatio(1);

    // The desktop's settings, in a configuration folder of the row's own.
    const QString configHome = m_directory.filePath(QString::number(qHash(screenshot)));
    QProcessEnvironment environment = environmentFor(theme, locale, configHome);
    if (theme == "qt6ct") {
        QVERIFY(QDir().mkpath(configHome + "/qt6ct"));
        QFile file(configHome + "/qt6ct/qt6ct.conf");
        QVERIFY(file.open(QIODevice::WriteOnly));
        QString settings = "[Appearance]\nstyle=Fusion\n";
        settings += colours.isEmpty()
                        ? "custom_palette=false\n"
                        : "custom_palette=true\ncolor_scheme_path=" +
                              QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                     "qt6ct/colors/" + colours) +
                              "\n";
        settings += "[Fonts]\ngeneral=\"" + font + ",-1,5,400,0,0,0,0,0,0,0,0,0,0,1\"\n";
        QVERIFY(file.write(settings.toUtf8()) > 0);
    } else {
        QVERIFY(QDir().mkpath(configHome + "/gtk-3.0"));
        QFile file(configHome + "/gtk-3.0/settings.ini");
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(("[Settings]\ngtk-font-name=" + font + "\n").toUtf8()) > 0);
        environment.insert("GTK_THEME", colours);
    }

    if (scaling == "QT_SCALE_FACTOR")
        environment.insert("QT_SCALE_FACTOR", QString::number(m_scale));
    m_environment.display->setResources(scaling == "Xft.dpi" ? "Xft.dpi:\t192\n" : "");

    m_running = std::make_unique<ProgramOnDisplay>(m_environment);
    QVERIFY2(m_running->start({.environment = environment}), qPrintable(m_running->errorString()));
    XDisplay::Window window;
    QVERIFY2(m_running->waitForWindow(kMainWindowTitle, window),
             qPrintable("no window mapped: " + m_running->output()));
    m_origin = window.geometry.topLeft();
    // A scaled desktop and a larger text enlarge the whole window, pictures and texts
    // together.
    QCOMPARE(window.geometry.size(), ScaledSize(DesignedClientSize(kForm), m_textScale) * m_scale);

    QImage screen = settledScreen([this](const QImage& seen) { return dimensionsDrawn(seen); });
    keepScreenshot(screen, screenshot);
    QString fault = checkDimensions(screen);
    if (fault.isEmpty())
        fault = checkButtons(screen);
    if (fault.isEmpty())
        fault = checkCaptions(screen);
    if (fault.isEmpty())
        fault = checkField(screen, m_frequency); // 3,700 or 3.700 at the start
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    // The lowest frequency and the highest corners give the largest dimensions; the corner
    // height comes last, so that Tab takes the focus on to a button and leaves its text
    // unselected.
    const QString separator = locale.startsWith("nb") ? "comma" : "period";
    QVERIFY(typeInto(m_frequency.geometry.center(), {"1"}));
    QVERIFY(typeInto(m_cornerHeight.geometry.center(), {"1", "0", separator, "0"}));
    // Both typed: the corner height shows its new text, and a side length (lh1) its new value.
    const QRect cornerHeight = onScreen(m_cornerHeight.geometry);
    const LabelSpot& lh1 =
        *std::find_if(std::begin(kLabelSpots), std::end(kLabelSpots),
                      [](const LabelSpot& spot) { return spot.label == "lh1"sv; });
    const QRect sideLength = onScreen({m_pictureOffset + lh1.topLeft, kLabelBox});
    const QImage before = screen;
    screen = settledScreen([&](const QImage& seen) {
        return seen.copy(cornerHeight) != before.copy(cornerHeight) &&
               seen.copy(sideLength) != before.copy(sideLength) && dimensionsDrawn(seen);
    });
    keepScreenshot(screen, screenshot + "-largest");
    fault = checkField(screen, m_cornerHeight);
    if (fault.isEmpty())
        fault = checkDimensions(screen);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QProcessEnvironment TestDesktopLook::environmentFor(const QString& theme, const QString& locale,
                                                    const QString& configHome) const
{
    QProcessEnvironment environment = userEnvironment(m_environment.displayName(), locale);
    // Nothing of the desktop the test runs in: its theme, its folders.
    for (const QString& name : environment.keys())
        if (name.startsWith("GTK_") || name.startsWith("XDG_"))
            environment.remove(name);
    environment.insert("QT_QPA_PLATFORMTHEME", theme);
    environment.insert("XDG_CONFIG_HOME", configHome);
    environment.insert("DBUS_SESSION_BUS_ADDRESS", m_bus.address());
    return environment;
}

QImage TestDesktopLook::settledScreen(const std::function<bool(const QImage&)>& drawn)
{
    QImage screen;
    // Drawn or not, the checks say what is missing.
    m_environment.display->waitForSettledScreen(screen, drawn, 15000);
    return screen;
}

bool TestDesktopLook::dimensionsDrawn(const QImage& screen) const
{
    const QImage blank = withoutLabels(screen);
    return std::all_of(std::begin(kLabelSpots), std::end(kLabelSpots), [&](const LabelSpot& spot) {
        return !InkBounds(screen, blank, onScreen({m_pictureOffset + spot.topLeft, kLabelBox}))
                    .isNull();
    });
}

bool TestDesktopLook::typeInto(const QPoint& place, const QStringList& keys)
{
    return m_environment.display->clickAndType(onScreen(QRect(place, QSize())).topLeft(),
                                               QStringList{"End", "shift+Home"} << keys << "Tab");
}

QImage TestDesktopLook::withoutLabels(const QImage& screen) const
{
    QImage blank = screen;
    QPainter painter(&blank);
    painter.drawImage(onScreen({m_pictureOffset, QSize()}).topLeft(), m_picture);
    return blank;
}

// Each dimension in a colour that stands out from the spot green, and all of it on its spot.
QString TestDesktopLook::checkDimensions(const QImage& screen) const
{
    const QImage blank = withoutLabels(screen);
    const QPoint picture = onScreen({m_pictureOffset, QSize()}).topLeft();
    for (const LabelSpot& spot : kLabelSpots) {
        // Around the spot, wherever a text that left it would show.
        const QRect around =
            onScreen({m_pictureOffset + spot.topLeft + QPoint(-30, -6), QSize(110, 30)});
        const QRect ink = InkBounds(screen, blank, around);
        if (ink.isNull())
            return QStringLiteral("%1: no text on its spot").arg(spot.label);
        const QPoint off = FirstNonSpotPixel(m_picture, ink.translated(-picture));
        if (!off.isNull())
            return QStringLiteral("%1: text at %2 runs off its spot at (%3, %4) of the picture")
                .arg(spot.label, at(ink))
                .arg(off.x())
                .arg(off.y());
        const double contrast = TextContrast(screen, blank, ink, kSpotGreen);
        if (contrast < 4.5)
            return QStringLiteral("%1: contrast %2:1 against the spot green")
                .arg(spot.label)
                .arg(contrast, 0, 'f', 2);
    }
    return {};
}

// The field's text clear of the edges of its edit area, where QLineEdit cuts off what it
// cannot show.
QString TestDesktopLook::checkField(const QImage& screen, const Control& field) const
{
    // Fusion's edit area in a spin box: inside 3 px of frame, left of 17 px of arrows.
    const QRect area =
        onScreen(field.geometry).adjusted(3 * m_scale, 3 * m_scale, -17 * m_scale, -3 * m_scale);
    const QRect ink = InkBounds(screen, screen.pixelColor(area.topLeft()), area);
    if (ink.isNull())
        return QStringLiteral("%1: no text").arg(field.name);
    if (ink.right() >= area.right() - 1 || ink.top() <= area.top() || ink.bottom() >= area.bottom())
        return QStringLiteral("%1: text at %2 is cut by its edit area at %3")
            .arg(field.name, at(ink), at(area));
    return {};
}

// Each caption inside the bevel of its button, with room to spare at both ends.
QString TestDesktopLook::checkButtons(const QImage& screen) const
{
    for (const Control& button : m_buttons) {
        const QRect inside = onScreen(button.geometry)
                                 .adjusted(3 * m_scale, 3 * m_scale, -3 * m_scale, -3 * m_scale);
        // The bevel shades from top to bottom: each row against its own first pixel.
        QRect ink;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            ink |= InkBounds(screen, screen.pixelColor(inside.left(), y),
                             QRect(inside.left(), y, inside.width(), 1));
        if (ink.isNull())
            return QStringLiteral("%1: no caption").arg(button.name);
        if (ink.left() <= inside.left() || ink.right() >= inside.right())
            return QStringLiteral("%1: caption at %2 is cut by its button")
                .arg(button.name, at(ink));
    }
    return {};
}

// Each caption ends before the next control begins.
QString TestDesktopLook::checkCaptions(const QImage& screen) const
{
    const QColor window = screen.pixelColor(onScreen({4, 485, 1, 1}).topLeft());
    for (const Control& caption : m_captions) {
        const QRect room = onScreen(caption.geometry);
        const QRect ink = InkBounds(screen, window, room.adjusted(0, 0, 0, -1));
        if (ink.isNull())
            return QStringLiteral("%1: no caption").arg(caption.name);
        if (ink.right() >= room.right() - 1)
            return QStringLiteral("%1: caption at %2 runs into the next control")
                .arg(caption.name, at(ink));
    }
    return {};
}

// With BUTTERFLY_SCREENSHOTS naming a folder, each row's window is kept there for a look.
void TestDesktopLook::keepScreenshot(const QImage& screen, const QString& name) const
{
    const QString folder = qEnvironmentVariable("BUTTERFLY_SCREENSHOTS");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    screen.copy(onScreen({QPoint(), DesignedClientSize(kForm)}))
        .save(QDir(folder).filePath(name + ".png"));
}

QTEST_GUILESS_MAIN(TestDesktopLook)
#include "tst_desktop_look.moc"
