/*
 * Feeds seeded random strings to the frequency and height fields of a real window and compares its
 * labels with an independent calculation. Each data row sets the way of input, the longest text
 * and the number of rounds. A round picks a field, enters one string, sometimes adds an arrow key,
 * and then checks the labels. Nothing resets the fields between rounds, so each text meets the
 * state the previous one left.
 */
#include "float_spin_edit.h"
#include "mpfr_reference.h"
#include "platform/platform.h"
#include "test_actions.h"
#include "window_suite.h"

#include <QLabel>
#include <QtTest>

#include <random>

// Random text of any kind, typed and pasted into both fields: nothing may crash, and every
// label must always hold the dimension text of the values the fields report.
class TestMainWindowBadInput : public WindowSuite
{
    Q_OBJECT

public:
    TestMainWindowBadInput()
        : WindowSuite(Opening::OnceForTheSuite, Showing::Exposed)
    {}

private slots:
    void initTestCase();
    void randomText_data();
    void randomText();

private:
    // Takes the generator by reference so that each call moves the stream on; a copy would give
    // the same text every round.
    QString randomString(std::mt19937& random, int maxLength) const;
    void verifyLabels(const QString& context);
    FloatSpinEdit* frequencyField() const { return control<FloatSpinEdit>("fseFrekvens"); }
    FloatSpinEdit* heightField() const { return control<FloatSpinEdit>("fseHjorneHoyde"); }

    MpfrReference m_reference;
};

void TestMainWindowBadInput::initTestCase()
{
    WindowSuite::initTestCase();
    QVERIFY(frequencyField() && heightField());
}

QString TestMainWindowBadInput::randomString(std::mt19937& random, int maxLength) const
{
    // Characters a user may produce, weighted towards those that nearly make a number.
    static const QString alphabet =
        QStringLiteral("0123456789012345678,.,.+-+- eE xa\tøλ") + QChar(SystemDecimalSeparator());
    static const QList<char16_t> exotic = {0x0000, 0x0001, 0x0008, 0x000a, 0x000d, 0x001b, 0x007f,
                                           0x00a0, 0x066b, 0x0663, 0x0667, 0x0966, 0xff13, 0x2212,
                                           0x202f, 0x2007, 0xfeff, 0xd83d /* lone surrogate */};
    // Both bounds are included, so an empty text can occur. The standard leaves this mapping to
    // the library, so one seed may give other texts elsewhere.
    std::uniform_int_distribution<int> lengthOf(0, maxLength);
    std::uniform_int_distribution<int> kind(0, 9);
    const int length = lengthOf(random);
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i) {
        // One value in ten, on average, takes a character from the exotic list.
        if (kind(random) == 0)
            text += QChar(exotic[random() % exotic.size()]);
        else
            text += alphabet[static_cast<qsizetype>(random() % alphabet.size())];
    }
    return text;
}

void TestMainWindowBadInput::verifyLabels(const QString& context)
{
    // The texts come from MPFR, which shares no code with the window's calculation and
    // formatting: a fault in either shows here.
    const double frequency = frequencyField()->value();
    const double cornerHeight = heightField()->value();
    const auto withinLimits = [](const FloatSpinEdit* field, double value) {
        return value >= field->minValue() && value <= field->maxValue();
    };
    // A NaN fails both comparisons and so is caught here, before the reference is asked for texts.
    // Seventeen significant digits identify a double exactly in the message.
    QVERIFY2(withinLimits(frequencyField(), frequency) && withinLimits(heightField(), cornerHeight),
             qPrintable(QStringLiteral("%1 the fields report %2 MHz and %3 m")
                            .arg(context)
                            .arg(frequency, 0, 'g', 17)
                            .arg(cornerHeight, 0, 'g', 17)));
    const char separator = SystemDecimalSeparator();
    // Must come before both texts: the reference keeps the frequency, and only the corner height
    // is passed along below.
    m_reference.setFrequency(frequency);
    const QString side = QString::fromStdString(m_reference.sideText(separator));
    const QString height =
        QString::fromStdString(m_reference.feedPointText(cornerHeight, separator));
    for (const char* name : kSideLabels) {
        const QString text = control<QLabel>(name)->text();
        QVERIFY2(IsDimensionText(text) && text == side,
                 qPrintable(QStringLiteral("%1 %2 shows \"%3\", expected \"%4\"")
                                .arg(context, name, text, side)));
    }
    const QString lv = control<QLabel>(kFeedPointLabel)->text();
    QVERIFY2(IsDimensionText(lv) && lv == height,
             qPrintable(QStringLiteral("%1 %2 shows \"%3\", expected \"%4\"")
                            .arg(context, kFeedPointLabel, lv, height)));
}

void TestMainWindowBadInput::randomText_data()
{
    QTest::addColumn<bool>("paste");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("rounds");

    QTest::newRow("typed short texts") << false << 12 << 400;
    QTest::newRow("pasted short texts") << true << 12 << 400;
    // Lengths average about 30000 characters, so 20 rounds already paste some 600000.
    QTest::newRow("pasted very long texts") << true << 60000 << 20;
}

void TestMainWindowBadInput::randomText()
{
    QFETCH(bool, paste);
    QFETCH(int, maxLength);
    QFETCH(int, rounds);

    // The row's parameters shift the seed: the short rows add 12 and 13, so typing and pasting get
    // different but repeatable streams.
    std::mt19937 random(20261215u + static_cast<unsigned>(maxLength) + (paste ? 1u : 0u));
    for (int round = 0; round < rounds; ++round) {
        FloatSpinEdit* field = (random() % 2) ? frequencyField() : heightField();
        const QString text = randomString(random, maxLength);
        if (paste)
            PasteInto(field, text);
        else
            TypeInto(field, text);
        // In about one round in four the field must also step from whatever the text left behind.
        if (random() % 4 == 0)
            QTest::keyClick(field, (random() % 2) ? Qt::Key_Up : Qt::Key_Down);
        verifyLabels(QStringLiteral("round %1 of %2:").arg(round).arg(QTest::currentDataTag()));
        // A failed QVERIFY2 returns only from verifyLabels, so the loop has to stop itself.
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_MAIN(TestMainWindowBadInput)
#include "tst_main_window_bad_input.moc"
