/*
 * Checks ComputeDimensions and FormatDimension with three table-driven tests. Qt Test pairs each
 * test slot with the slot of the same name plus _data and runs it once per row. The first test
 * takes a frequency and a corner height through calculation and formatting, the second probes
 * which inputs yield a result at all, and the third feeds hand-built values straight to the
 * formatter, so a rounding error shows up apart from the arithmetic.
 */
#include "geometry/dimensions.h"

#include <QtTest>

#include <cmath>
#include <cstdint>
#include <limits>

// Lets an ExtendedFloat travel through QVariant, which addColumn and QFETCH rely on. It has to
// stand at global scope, after the type is defined and before its first use as a column.
Q_DECLARE_METATYPE(ExtendedFloat)

class TestDimensions : public QObject
{
    Q_OBJECT

private slots:
    void workedValues_data();
    void workedValues();
    void guardRejects_data();
    void guardRejects();
    void formatDimension_data();
    void formatDimension();
};

namespace {
// Rounded to six decimals for comparison with the hand-worked table.
double sixDecimals(const ExtendedFloat& x)
{
    // Scaled results here stay near 5e7, far inside double's exact integers, so dividing by 1e6
    // yields the same double as the table's literal: 49965333 / 1e6 is 49.965333.
    return std::round(static_cast<double>(x.toLongDouble()) * 1e6) / 1e6;
}
} // namespace

// In each row the side is about 49.965333 / frequency and the height is the corner height plus
// side / √2. For 3.7 and 3.0 that gives 13.504144 and 3 + 9.548872 = 12.548872. New rows must
// stream their values in the order and types of the columns.
void TestDimensions::workedValues_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("cornerHeight");
    QTest::addColumn<double>("side");
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("sideText");
    QTest::addColumn<QString>("heightText");

    QTest::newRow("defaults 3.7 MHz 3 m") << 3.7 << 3.0 << 13.504144 << 12.548872 << "13.5m"
                                          << "12.5m";
    QTest::newRow("lowest frequency, zero decimal")
        << 1.0 << 3.0 << 49.965333 << 38.330826 << "50.0m"
        << "38.3m";
    QTest::newRow("highest frequency, leading zero")
        << 60.0 << 3.0 << 0.832756 << 3.588847 << "0.8m"
        << "3.6m";
    QTest::newRow("80 m band low edge") << 3.5 << 3.0 << 14.275810 << 13.094522 << "14.3m"
                                        << "13.1m";
    QTest::newRow("40 m band") << 7.1 << 3.0 << 7.037371 << 7.976173 << "7.0m"
                               << "8.0m";
    // The text must come from one rounding: 4.947063 gives 4.9, whereas going through two decimals
    // would make 4.95 and then 5.0.
    QTest::newRow("30 m band") << 10.1 << 3.0 << 4.947063 << 6.498102 << "4.9m"
                               << "6.5m";
    QTest::newRow("20 m band") << 14.2 << 3.0 << 3.518685 << 5.488086 << "3.5m"
                               << "5.5m";
    QTest::newRow("17 m band") << 18.1 << 3.0 << 2.760516 << 4.951979 << "2.8m"
                               << "5.0m";
    QTest::newRow("10 m band") << 28.5 << 3.0 << 1.753170 << 4.239678 << "1.8m"
                               << "4.2m";
    QTest::newRow("6 m band, 1.0m") << 50.0 << 3.0 << 0.999307 << 3.706617 << "1.0m"
                                    << "3.7m";
    QTest::newRow("largest side and height") << 1.0 << 10.0 << 49.965333 << 45.330826 << "50.0m"
                                             << "45.3m";
    QTest::newRow("smallest side and height") << 60.0 << 0.1 << 0.832756 << 0.688847 << "0.8m"
                                              << "0.7m";
    // Against the first row only the corner height changes, so the side stays put and the height
    // moves by the same amount: 12.548872 - 2.9 = 9.648872.
    QTest::newRow("default frequency, lowest corners")
        << 3.7 << 0.1 << 13.504144 << 9.648872 << "13.5m"
        << "9.6m";
    QTest::newRow("default frequency, highest corners")
        << 3.7 << 10.0 << 13.504144 << 19.548872 << "13.5m"
        << "19.5m";
}

void TestDimensions::workedValues()
{
    QFETCH(double, frequency);
    QFETCH(double, cornerHeight);
    QFETCH(double, side);
    QFETCH(double, height);
    QFETCH(QString, sideText);
    QFETCH(QString, heightText);

    const auto result = ComputeDimensions(frequency, cornerHeight);
    // QVERIFY leaves the function on failure, so the empty optional is never dereferenced below.
    QVERIFY(result.has_value());
    QCOMPARE(sixDecimals(result->sideLength), side);
    QCOMPARE(sixDecimals(result->feedPointHeight), height);
    QCOMPARE(QString::fromStdString(FormatDimension(result->sideLength, '.')), sideText);
    QCOMPARE(QString::fromStdString(FormatDimension(result->feedPointHeight, '.')), heightText);

    // The texts hold a single point and no grouping, so swapping that character gives the full
    // expected comma text.
    QString commaSide = sideText;
    QString commaHeight = heightText;
    commaSide.replace('.', ',');
    commaHeight.replace('.', ',');
    QCOMPARE(QString::fromStdString(FormatDimension(result->sideLength, ',')), commaSide);
    QCOMPARE(QString::fromStdString(FormatDimension(result->feedPointHeight, ',')), commaHeight);
}

void TestDimensions::guardRejects_data()
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double tiny = std::numeric_limits<double>::denorm_min();

    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("cornerHeight");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("zero frequency") << 0.0 << 3.0 << false;
    // Negative zero compares equal to zero, so it is rejected like zero although its sign bit is
    // set.
    QTest::newRow("negative zero frequency") << -0.0 << 3.0 << false;
    QTest::newRow("negative frequency") << -3.7 << 3.0 << false;
    QTest::newRow("zero height") << 3.7 << 0.0 << false;
    QTest::newRow("negative height") << 3.7 << -0.1 << false;
    QTest::newRow("both zero") << 0.0 << 0.0 << false;
    // Every ordered comparison with NaN is false, so a guard phrased as "reject if <= 0" would let
    // these rows through.
    QTest::newRow("NaN frequency") << nan << 3.0 << false;
    QTest::newRow("NaN height") << 3.7 << nan << false;
    QTest::newRow("infinite frequency") << inf << 3.0 << false;
    QTest::newRow("infinite height") << 3.7 << inf << false;
    QTest::newRow("minus infinity") << -inf << -inf << false;
    // Dividing by about 4.9e-324 gives a side near 1e325, beyond double's maximum of about
    // 1.8e308. Acceptance therefore depends on the wider exponent range of ExtendedFloat.
    QTest::newRow("smallest positive frequency") << tiny << 3.0 << true;
    QTest::newRow("smallest positive height") << 3.7 << tiny << true;
    QTest::newRow("largest frequency") << std::numeric_limits<double>::max() << 3.0 << true;
    QTest::newRow("largest height") << 3.7 << std::numeric_limits<double>::max() << true;
}

void TestDimensions::guardRejects()
{
    QFETCH(double, frequency);
    QFETCH(double, cornerHeight);
    QFETCH(bool, accepted);

    const auto result = ComputeDimensions(frequency, cornerHeight);
    QCOMPARE(result.has_value(), accepted);
    if (result) {
        // Extended range keeps even the extremes finite and positive, so they format.
        QVERIFY(result->sideLength.significand != 0);
        QVERIFY(result->feedPointHeight.significand != 0);
        QVERIFY(!FormatDimension(result->sideLength, '.').empty());
        QVERIFY(!FormatDimension(result->feedPointHeight, '.').empty());
    }
}

void TestDimensions::formatDimension_data()
{
    QTest::addColumn<ExtendedFloat>("metres");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("text");

    // 12.25 and 0.25 are exact in binary, so they are true ties. Rounding half to even would give
    // 12.2 and 0.2 instead of 12.3 and 0.3.
    QTest::newRow("exact half rounds up")
        << ExtendedFloat::fromLongDouble(12.25L) << '.' << "12.3m";
    QTest::newRow("exact half rounds up again")
        << ExtendedFloat::fromLongDouble(12.75L) << '.' << "12.8m";
    QTest::newRow("half below one") << ExtendedFloat::fromLongDouble(0.25L) << '.' << "0.3m";
    QTest::newRow("no rounding needed") << ExtendedFloat::fromLongDouble(2.5L) << '.' << "2.5m";
    // The missing L suffix matters: the double nearest 0.35 is about 0.34999999999999998, and
    // widening keeps that error, so the text is 0.3. The other rows named "double" depend on this
    // too.
    QTest::newRow("double 0.35 lies below the half")
        << ExtendedFloat::fromLongDouble(0.35) << '.' << "0.3m";
    QTest::newRow("double 9.95 lies below the half")
        << ExtendedFloat::fromLongDouble(9.95) << '.' << "9.9m";
    QTest::newRow("double 99.95 carries into a new digit")
        << ExtendedFloat::fromLongDouble(99.95) << '.' << "100.0m";
    QTest::newRow("double 0.05 lies above the half")
        << ExtendedFloat::fromLongDouble(0.05) << '.' << "0.1m";
    QTest::newRow("zero decimal written") << ExtendedFloat::fromLongDouble(50.0L) << '.' << "50.0m";
    QTest::newRow("leading zero written") << ExtendedFloat::fromLongDouble(0.8L) << '.' << "0.8m";
    QTest::newRow("rounds to zero") << ExtendedFloat::fromLongDouble(0.04L) << '.' << "0.0m";
    QTest::newRow("comma separator") << ExtendedFloat::fromLongDouble(13.504144L) << ',' << "13,5m";
    QTest::newRow("no digit grouping")
        << ExtendedFloat::fromLongDouble(1234567.89L) << '.' << "1234567.9m";
    QTest::newRow("huge value written out in full")
        << ExtendedFloat::fromLongDouble(1e25L) << '.' << "10000000000000000000000000.0m";
    QTest::newRow("tiny value") << ExtendedFloat::fromLongDouble(1e-30L) << '.' << "0.0m";
    // All 64 significand bits set, times 2^16320, lies just below 2^16384. The text has 21
    // significant digits followed by 4912 zeros, 4933 integer digits in all.
    QTest::newRow("largest extended value has no exponent")
        << ExtendedFloat{~std::uint64_t{0}, 16383 - 63} << ','
        << QString("118973149535723176502") + QString(4912, '0') + ",0m";
}

void TestDimensions::formatDimension()
{
    QFETCH(ExtendedFloat, metres);
    QFETCH(char, separator);
    QFETCH(QString, text);

    QCOMPARE(QString::fromStdString(FormatDimension(metres, separator)), text);
}

// Runs on a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestDimensions)
#include "tst_dimensions.moc"
