#include "designed_rects.h"
#include "dimension_labels_on_screen.h"
#include "e2e_environment.h"
#include "program_on_display.h"
#include "user_session.h"

#include <QDir>
#include <QtTest>

#include <memory>

// The packaged arm64 program as a Raspberry Pi user meets it, run here under user-mode
// emulation: on the test's own X server it must show its main window with the same dimension
// texts and the same input fields, pixel for pixel, as the native program shows on the same
// display in the same locale, and end with status 0 when its close box is used.
//
// Pixels rather than the accessibility tree: they are what the user reads, they take in the
// arm64 font rendering and the locale's decimal separator, and they need no accessibility bus
// under emulation. The native program's texts are checked on their own by the other tests.

namespace {
const QSize kScreenSize(1024, 768);

struct Region {
    QString name;
    QRect rect; // in the window
};

// The seven dimension texts and the two fields with their start values.
QList<Region> comparedRegions()
{
    QList<Region> regions;
    for (const LabelCorner& label : LabelCorners())
        regions.append({label.label, QRect(label.corner, kTextBox)});
    for (const char* field : {"fseFrekvens", "fseHjorneHoyde"})
        regions.append({field, DesignedRect("u_frmMain", field)});
    return regions;
}

struct Shown {
    QRect geometry; // of the window on the screen
    QImage window;  // its client area as drawn
};
} // namespace

class TestArm64Program : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void drawsTheNativeProgramsTexts_data();
    void drawsTheNativeProgramsTexts();

private:
    bool showAndClose(const QString& program, const QStringList& arguments, const QString& locale,
                      Shown& shown, QString& fault);
    bool waitUntilDrawn(const XDisplay::Window& window, QImage& drawn, QString& fault);

    E2eEnvironment m_environment;
    std::unique_ptr<ProgramOnDisplay> m_program;
    QString m_native;
    QString m_packaged;
    QString m_qemu;
};

void TestArm64Program::initTestCase()
{
    m_native = qEnvironmentVariable("BUTTERFLY_PROGRAM");
    m_packaged = qEnvironmentVariable("BUTTERFLY_ARM64_ROOT") + "/usr/bin/butterfly-antenna";
    QVERIFY2(QFileInfo(m_packaged).isFile(),
             "BUTTERFLY_ARM64_ROOT holds no unpacked arm64 package");
    m_qemu = qEnvironmentVariable("BUTTERFLY_QEMU");
    QVERIFY2(QFileInfo(m_qemu).isExecutable(), "BUTTERFLY_QEMU names no qemu-aarch64");
    QString fault;
    QVERIFY2(m_environment.start(kScreenSize, fault), qPrintable(fault));
}

void TestArm64Program::cleanup()
{
    m_program.reset();
}

void TestArm64Program::cleanupTestCase()
{
    m_environment.stop();
}

// Starts the program, waits until its main window is mapped and drawn, keeps what it shows,
// and closes it as a window manager would; it must then end with status 0.
bool TestArm64Program::showAndClose(const QString& program, const QStringList& arguments,
                                    const QString& locale, Shown& shown, QString& fault)
{
    m_program = std::make_unique<ProgramOnDisplay>(m_environment);
    if (!m_program->start({.environment = userEnvironment(m_environment.displayName(), locale),
                           .arguments = arguments,
                           .program = program})) {
        fault = program + " did not start: " + m_program->errorString();
        return false;
    }
    // Emulation makes the start slow: the deadline allows a loaded machine a wide margin.
    XDisplay::Window window;
    if (!m_program->waitForWindow(kMainWindowTitle, window, {}, 120000)) {
        fault = "no window mapped: " + m_program->output();
        return false;
    }
    if (!waitUntilDrawn(window, shown.window, fault))
        return false;
    shown.geometry = window.geometry;
    return m_program->closeAndExpectStatusZero(window.id, fault, 30000);
}

bool TestArm64Program::waitUntilDrawn(const XDisplay::Window& window, QImage& drawn, QString& fault)
{
    QImage screen;
    fault = WaitUntilLabelsDrawn(*m_environment.display, window.geometry.topLeft(), 60000, screen);
    if (!fault.isEmpty()) {
        fault = "the window was not drawn completely: " + fault;
        return false;
    }
    drawn = screen.copy(window.geometry);
    return true;
}

void TestArm64Program::drawsTheNativeProgramsTexts_data()
{
    QTest::addColumn<QString>("locale");

    QTest::newRow("decimal comma, nb_NO") << "nb_NO.UTF-8";
    QTest::newRow("decimal point, en_US") << "en_US.UTF-8";
}

void TestArm64Program::drawsTheNativeProgramsTexts()
{
    QFETCH(QString, locale);

    Shown native;
    QString fault;
    QVERIFY2(showAndClose(m_native, {}, locale, native, fault),
             qPrintable("native program: " + fault));
    Shown arm64;
    QVERIFY2(showAndClose(m_qemu, {m_packaged}, locale, arm64, fault),
             qPrintable("arm64 program: " + fault));

    QCOMPARE(arm64.geometry, native.geometry);
    QStringList differing;
    for (const Region& region : comparedRegions())
        if (arm64.window.copy(region.rect) != native.window.copy(region.rect))
            differing.append(region.name);
    if (!differing.isEmpty()) {
        // Both windows beside the test's output, for a look at what differs.
        QString tag = QTest::currentDataTag();
        tag.replace(QRegularExpression("\\W+"), "_");
        const auto keep = [&](const char* name, const QImage& window) {
            const QString file =
                QDir::current().absoluteFilePath(QStringLiteral("window_%1_%2.png").arg(name, tag));
            if (window.save(file))
                qWarning("%s window saved as %s", name, qPrintable(file));
        };
        keep("native", native.window);
        keep("arm64", arm64.window);
    }
    QVERIFY2(differing.isEmpty(),
             qPrintable("the arm64 program draws these differently: " + differing.join(", ")));
}

QTEST_GUILESS_MAIN(TestArm64Program)
#include "tst_arm64_program.moc"
