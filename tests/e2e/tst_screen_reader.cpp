#include "accessibility_bus.h"
#include "decimal_separator_mark.h"
#include "designed_rects.h"
#include "dimension_label_names.h"
#include "e2e_environment.h"
#include "program_on_display.h"
#include "screen_reader.h"
#include "user_session.h"

#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

// What a screen reader reads of the real program: the program runs on an X display with an
// accessibility bus of its own, and the test reads it over AT-SPI as Orca does, types into it
// with real X key events and hears what the program announces.

namespace {
const QString kSide = QStringLiteral("Sidelengde");
const QString kHeight = QStringLiteral("Fødepunktets høyde over bakken");

// Each dimension label's top-left corner in the window, as the form places it, and whether it
// shows the height.
struct DimensionLabel {
    const char* name;
    QPoint corner;
    bool height;
};
const QList<DimensionLabel> kLabels = [] {
    QList<DimensionLabel> labels;
    for (const char* name : kDimensionLabels)
        labels.append({name, DesignedRect("u_frmMain", name).topLeft(),
                       QLatin1String(name) == QLatin1String(kFeedPointLabel)});
    return labels;
}();

using Objects = QList<ScreenReader::Object>;

// The tree as a screen reader meets it: role (and the program's word for it), name,
// description and text of each object.
QString Describe(const Objects& objects)
{
    QStringList lines;
    for (const ScreenReader::Object& object : objects) {
        QString line = QString(2 * object.depth, ' ') + object.role + " (" + object.localizedRole +
                       ") \"" + object.name + '"';
        if (!object.description.isEmpty())
            line += " description \"" + object.description + '"';
        if (object.hasText)
            line += " text \"" + object.text + '"';
        if (object.hasValue)
            line += QStringLiteral(" value %1 (%2 to %3, step %4)")
                        .arg(object.value)
                        .arg(object.minimum)
                        .arg(object.maximum)
                        .arg(object.step);
        lines << line;
    }
    return lines.join('\n');
}

const ScreenReader::Object* Find(const Objects& objects,
                                 const std::function<bool(const ScreenReader::Object&)>& wanted)
{
    for (const ScreenReader::Object& object : objects)
        if (wanted(object))
            return &object;
    return nullptr;
}

const ScreenReader::Object* FindByRoleAndName(const Objects& objects, const QString& role,
                                              const QString& name)
{
    return Find(objects, [&](const ScreenReader::Object& object) {
        return object.role == role && object.name == name;
    });
}
} // namespace

class TestScreenReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void readsEveryDimensionAndHearsItChange_data();
    void readsEveryDimensionAndHearsItChange();
    void picturesOfEveryWindowAreDescribed();
    void fieldLeftWithNoNumberSaysSo_data();
    void fieldLeftWithNoNumberSaysSo();

private:
    ProgramOnDisplay* startProgram(const QString& locale);
    // Reads the program's tree until its main window holds its buttons and seven dimension
    // labels; fails the test when it never does.
    Objects waitForMainWindow(ProgramOnDisplay* program);
    // The program started in the locale of the test's row and its main window read, with the
    // row's texts written with '#' for the decimal separator put in that locale's.
    struct StartedInLocale {
        ProgramOnDisplay* program;
        Objects before;
        std::function<QString(const QString&)> localized;
    };
    StartedInLocale startInTheRowsLocale();
    // The new names the program has announced for the dimension labels of `tree`, oldest
    // first; the second waits until there are at least `count`.
    QList<ScreenReader::Announcement> namesHeard(const Objects& tree);
    QList<ScreenReader::Announcement> waitForNames(const Objects& tree, int count);
    void checkDimensions(const Objects& tree, const QString& side, const QString& height);
    // Asks the program's window titled `title` to close as its close box would, and waits
    // until it is gone.
    bool closeWindow(ProgramOnDisplay* program, const QString& title);
    // Closes the main window; what went wrong, or nothing when the program ended with 0.
    QString closeProgram(ProgramOnDisplay* program);

    E2eEnvironment m_environment;
    AccessibilityBus m_bus;
    std::unique_ptr<ScreenReader> m_reader;
    std::unique_ptr<ProgramOnDisplay> m_running;
};

void TestScreenReader::initTestCase()
{
    QString fault;
    QVERIFY2(m_environment.start(QSize(1024, 768), fault), qPrintable(fault));
    QVERIFY2(m_bus.start(m_environment.displayName()), qPrintable(m_bus.error()));
    // Anything here that looks for a session bus finds the private one, never starts its own.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.sessionBusAddress().toUtf8());
    m_reader = std::make_unique<ScreenReader>();
    QVERIFY2(m_reader->connect(m_bus.accessibilityBusAddress()), qPrintable(m_reader->error()));
}

void TestScreenReader::cleanup()
{
    m_running.reset();
}

void TestScreenReader::cleanupTestCase()
{
    m_reader.reset();
    QVERIFY2(m_bus.stop(), qPrintable(m_bus.error()));
    m_environment.stop();
}

ProgramOnDisplay* TestScreenReader::startProgram(const QString& locale)
{
    QProcessEnvironment environment = userEnvironment(m_environment.displayName(), locale);
    for (const QString& name : environment.keys())
        if (name.startsWith("AT_SPI"))
            environment.remove(name);
    // As on a desktop where a screen reader runs.
    environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    environment.insert("DBUS_SESSION_BUS_ADDRESS", m_bus.sessionBusAddress());
    environment.insert("XDG_RUNTIME_DIR", m_bus.runtimeDirectory());

    m_running = std::make_unique<ProgramOnDisplay>(m_environment);
    m_running->start({.environment = environment, .forwardOutput = true});
    return m_running.get();
}

Objects TestScreenReader::waitForMainWindow(ProgramOnDisplay* program)
{
    Objects tree;
    const bool whole = program->waitWhileRunning(
        [&] {
            tree = m_reader->read(program->processId());
            const auto labels = std::count_if(tree.cbegin(), tree.cend(), [](const auto& object) {
                return object.description == kSide || object.description == kHeight;
            });
            return FindByRoleAndName(tree, "push button", "Avslutt") && labels == kLabels.size();
        },
        30000, 100);
    if (whole)
        return tree;
    QTest::qFail(qPrintable("the main window never came whole onto the accessibility bus (" +
                            m_reader->error() + "):\n" + Describe(tree)),
                 __FILE__, __LINE__);
    return tree;
}

TestScreenReader::StartedInLocale TestScreenReader::startInTheRowsLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    ProgramOnDisplay* program = startProgram(locale);
    return {program, waitForMainWindow(program),
            [separator](const QString& text) { return WithDecimalSeparator(text, separator); }};
}

QList<ScreenReader::Announcement> TestScreenReader::namesHeard(const Objects& tree)
{
    QList<ScreenReader::Announcement> insertions;
    for (const ScreenReader::Announcement& announcement : m_reader->announcements())
        if (announcement.type == "object:property-change:accessible-name" &&
            Find(tree, [&](const auto& object) {
                return object.id == announcement.source &&
                       (object.description == kSide || object.description == kHeight);
            }))
            insertions << announcement;
    return insertions;
}

QList<ScreenReader::Announcement> TestScreenReader::waitForNames(const Objects& tree, int count)
{
    QList<ScreenReader::Announcement> names;
    m_running->waitWhileRunning(
        [&] {
            names = namesHeard(tree);
            return names.size() >= count;
        },
        20000, 50);
    return names;
}

// Each dimension label reads what it measures and its dimension, as spoken, as its name; its
// description is what it measures. It has no text interface, whose bare "13,5m" Orca would
// read in flat review in place of the name.
void TestScreenReader::checkDimensions(const Objects& tree, const QString& side,
                                       const QString& height)
{
    const ScreenReader::Object* window = FindByRoleAndName(tree, "frame", kMainWindowTitle);
    QVERIFY2(window, "no main window");
    for (const DimensionLabel& label : kLabels) {
        const ScreenReader::Object* found = Find(tree, [&](const auto& object) {
            return object.depth > 0 && object.role == "label" &&
                   object.extents.topLeft() - window->extents.topLeft() == label.corner;
        });
        QVERIFY2(found, label.name);
        const QString measures = label.height ? kHeight : kSide;
        QCOMPARE(found->name, measures + ' ' + (label.height ? height : side));
        QCOMPARE(found->description, measures);
        QVERIFY2(!found->hasText, label.name);
    }
}

bool TestScreenReader::closeWindow(ProgramOnDisplay* program, const QString& title)
{
    const std::optional<XDisplay::Window> window = program->window(title);
    return window && m_environment.display->requestClose(window->id) &&
           program->waitUntilHidden(window->id, 10000);
}

QString TestScreenReader::closeProgram(ProgramOnDisplay* program)
{
    if (!closeWindow(program, kMainWindowTitle))
        return "the main window did not close on request";
    QString fault;
    program->waitForStatusZero(fault, 10000);
    return fault;
}

void TestScreenReader::readsEveryDimensionAndHearsItChange_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    // The program's words for the roles of the window, a field, a button, a caption and the
    // picture: Qt's, in Bokmål from the program.
    QTest::addColumn<QStringList>("roleWords");

    QTest::newRow("decimal comma, nb_NO")
        << "nb_NO.UTF-8"
        << "," << QStringList{"ramme", "rulleboks", "trykknapp", "etikett", "bilde"};
    QTest::newRow("decimal point, en_US")
        << "en_US.UTF-8"
        << "." << QStringList{"frame", "spin box", "push button", "label", "graphic"};
}

void TestScreenReader::readsEveryDimensionAndHearsItChange()
{
    QFETCH(QStringList, roleWords);
    const auto [program, before, localized] = startInTheRowsLocale();
    if (QTest::currentTestFailed())
        return;
    qInfo("%s", qPrintable("The main window at the start:\n" + Describe(before)));
    checkDimensions(before, localized("13#5 meter"), localized("12#5 meter"));
    if (QTest::currentTestFailed())
        return;

    const ScreenReader::Object* frequency =
        FindByRoleAndName(before, "spin button", "Frekvens i MHz");
    const ScreenReader::Object* height =
        FindByRoleAndName(before, "spin button", "Hjørnehøyde (m)");
    QVERIFY2(frequency && height, "the fields are not named by their captions");
    QVERIFY(frequency->hasText && height->hasText);
    QCOMPARE(frequency->text, localized("3#700"));
    QCOMPARE(height->text, localized("3#0"));
    // The results, which Orca speaks after a focused field's caption and value.
    const QString startResults = localized("Sidelengde 13#5 meter, fødepunktets høyde 12#5 meter.");
    QCOMPARE(frequency->description, startResults);
    QCOMPARE(height->description, startResults + " Hjørnene bør ligge minst 3m over bakkenivå.");
    // Their numbers with limits and step, for screen readers that speak a value.
    QVERIFY(frequency->hasValue && height->hasValue);
    QCOMPARE(
        QList<double>({frequency->value, frequency->minimum, frequency->maximum, frequency->step}),
        QList<double>({3.7, 1, 60, 0.1}));
    QCOMPARE(QList<double>({height->value, height->minimum, height->maximum, height->step}),
             QList<double>({3, 0.1, 10, 0.1}));
    for (const char* caption : {"Frekvens i MHz", "Hjørnehøyde (m)"})
        QVERIFY2(FindByRoleAndName(before, "label", caption), caption);
    for (const char* button : {"Avslutt", "Toppunktet", "Butterfly"})
        QVERIFY2(FindByRoleAndName(before, "push button", button), button);
    const ScreenReader::Object* picture = FindByRoleAndName(before, "image", "Antennetegning");
    QVERIFY(picture);
    QVERIFY(picture->description.contains("grønne merker"));
    // Each role in the user's language, as the program names it (GetLocalizedRoleName).
    QStringList words;
    for (const ScreenReader::Object* object :
         {FindByRoleAndName(before, "frame", kMainWindowTitle), frequency,
          FindByRoleAndName(before, "push button", "Avslutt"),
          FindByRoleAndName(before, "label", "Frekvens i MHz"), picture})
        words << object->localizedRole;
    QCOMPARE(words, roleWords);

    // A new frequency: every label says its new name. Clicked into the field's text, left of
    // its arrows, as a user would.
    m_reader->forgetAnnouncements();
    const QPoint inFrequency(frequency->extents.left() + frequency->extents.width() / 4,
                             frequency->extents.center().y());
    QVERIFY(m_environment.display->clickAndType(inFrequency, {"End", "shift+Home", "7"}));
    const QList<ScreenReader::Announcement> renamed = waitForNames(before, int(kLabels.size()));
    const QList<ScreenReader::Announcement> heard = m_reader->announcements();
    const Objects after = m_reader->read(program->processId());
    qInfo("%s", qPrintable("The main window at 7 MHz:\n" + Describe(after)));
    checkDimensions(after, localized("7#1 meter"), localized("8#0 meter"));
    if (QTest::currentTestFailed())
        return;
    const ScreenReader::Object* newFrequency =
        FindByRoleAndName(after, "spin button", "Frekvens i MHz");
    QCOMPARE(newFrequency->text, "7");
    QCOMPARE(newFrequency->value, 7.0);
    QCOMPARE(newFrequency->description,
             localized("Sidelengde 7#1 meter, fødepunktets høyde 8#0 meter."));

    // Each label announced the change once, as its new name.
    QCOMPARE(renamed.size(), kLabels.size());
    for (const ScreenReader::Object& label : before) {
        if (label.description != kSide && label.description != kHeight)
            continue;
        const QString now = label.description + ' ' +
                            localized(label.description == kSide ? "7#1 meter" : "8#0 meter");
        QStringList said;
        for (const ScreenReader::Announcement& announcement : heard)
            if (announcement.source == label.id)
                said << announcement.type + ' ' + announcement.data;
        QCOMPARE(said, QStringList({"object:property-change:accessible-name " + now}));
    }

    // A frequency that gives the same dimensions announces nothing; a new corner height
    // announces only the feed-point height.
    m_reader->forgetAnnouncements();
    QVERIFY(m_environment.display->clickAndType(inFrequency,
                                                {"End", "shift+Home", "7", "period", "0"}));
    const QPoint inHeight(height->extents.left() + height->extents.width() / 4,
                          height->extents.center().y());
    QVERIFY(m_environment.display->clickAndType(inHeight, {"End", "shift+Home", "4"}));
    // Announcements come in the order of the keys, so any for the same frequency would come
    // before the height's; a short wait lets any that follow it arrive.
    QVERIFY2(!waitForNames(before, 1).isEmpty(), "the new height was not announced");
    QTest::qWait(300);
    const QList<ScreenReader::Announcement> onlyHeight = namesHeard(before);
    QCOMPARE(onlyHeight.size(), 1);
    QCOMPARE(onlyHeight.first().data, kHeight + ' ' + localized("9#0 meter"));
    QVERIFY(Find(before, [&](const auto& object) {
        return object.id == onlyHeight.first().source && object.description == kHeight;
    }));

    const QString fault = closeProgram(program);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestScreenReader::picturesOfEveryWindowAreDescribed()
{
    ProgramOnDisplay* program = startProgram("nb_NO.UTF-8");
    const Objects main = waitForMainWindow(program);
    if (QTest::currentTestFailed())
        return;
    struct Detail {
        const char* button;
        const char* picture;
        const char* described; // a part of the description
    };
    for (const Detail& detail : {Detail{"Toppunktet", "Toppunktet", "b og c"},
                                 Detail{"Butterfly", "Butterfly-elementet", "λ/4"}}) {
        const ScreenReader::Object* button = FindByRoleAndName(main, "push button", detail.button);
        QVERIFY2(button, detail.button);
        QVERIFY(m_environment.display->clickAndType(button->extents.center(), {}));
        const ScreenReader::Object* picture = nullptr;
        Objects tree;
        program->waitWhileRunning(
            [&] {
                tree = m_reader->read(program->processId());
                picture = FindByRoleAndName(tree, "image", detail.picture);
                return picture != nullptr;
            },
            20000, 100);
        QVERIFY2(picture, qPrintable(Describe(tree)));
        QVERIFY2(picture->description.contains(detail.described), qPrintable(picture->description));
        QVERIFY2(closeWindow(program, detail.button), detail.button);
    }
    const QString fault = closeProgram(program);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// The same locales as reading every dimension (the role words go unused here).
void TestScreenReader::fieldLeftWithNoNumberSaysSo_data()
{
    readsEveryDimensionAndHearsItChange_data();
}

// A lone sign left with Tab is no number: the field says so before the results, which stay
// those of the number before it; a digit typed after it makes a number, and the words go.
void TestScreenReader::fieldLeftWithNoNumberSaysSo()
{
    const auto [program, before, localized] = startInTheRowsLocale();
    if (QTest::currentTestFailed())
        return;
    const ScreenReader::Object* frequency =
        FindByRoleAndName(before, "spin button", "Frekvens i MHz");
    QVERIFY(frequency);
    const QPoint inFrequency(frequency->extents.left() + frequency->extents.width() / 4,
                             frequency->extents.center().y());
    const auto description = [&] {
        const Objects tree = m_reader->read(program->processId());
        const ScreenReader::Object* field =
            FindByRoleAndName(tree, "spin button", "Frekvens i MHz");
        return field ? field->description : QString();
    };
    const QString startResults = localized("Sidelengde 13#5 meter, fødepunktets høyde 12#5 meter.");
    QVERIFY(m_environment.display->clickAndType(inFrequency, {"End", "shift+Home", "minus"}));
    QTest::qWait(300); // a mark that came while typing would be there by now
    QCOMPARE(description(), startResults);
    QVERIFY(m_environment.display->clickAndType(inFrequency, {"Tab"}));
    QTRY_COMPARE(description(), "Ikke et tall. " + startResults);
    // -7 reads as the least frequency, 1 MHz.
    QVERIFY(m_environment.display->clickAndType(inFrequency, {"End", "7"}));
    QTRY_COMPARE(description(), localized("Sidelengde 50#0 meter, fødepunktets høyde 38#3 meter."));

    const QString fault = closeProgram(program);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_GUILESS_MAIN(TestScreenReader)
#include "tst_screen_reader.moc"
