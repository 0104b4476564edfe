#include "geometry/fixed_format.h"

#include <QtTest>

#include <cmath>
#include <cstdint>
#include <limits>

Q_DECLARE_METATYPE(long double)
Q_DECLARE_METATYPE(ExtendedFloat)

class TestFixedFormat : public QObject
{
    Q_OBJECT

private slots:
    void formatFixed_data();
    void formatFixed();
    void formatExtended_data();
    void formatExtended();
};

void TestFixedFormat::formatFixed_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("text");

    // How the input fields show the values the program sets.
    QTest::newRow("frequency default") << static_cast<long double>(3.7) << 3 << ',' << "3,700";
    QTest::newRow("frequency after one step up")
        << static_cast<long double>(3.7 + 0.1) << 3 << '.' << "3.800";
    QTest::newRow("frequency maximum") << 60.0L << 3 << '.' << "60.000";
    QTest::newRow("height default") << 3.0L << 1 << ',' << "3,0";
    QTest::newRow("height step from a typed 3.05")
        << static_cast<long double>(3.05 + 0.1) << 1 << '.' << "3.1";

    QTest::newRow("no decimals, half away from zero") << 2.5L << 0 << '.' << "3";
    QTest::newRow("no decimals, below the half") << 0.49L << 0 << '.' << "0";
    QTest::newRow("no decimals, half of one") << 0.5L << 0 << '.' << "1";
    QTest::newRow("zero") << 0.0L << 2 << '.' << "0.00";
    QTest::newRow("negative zero has no sign") << -0.0L << 1 << '.' << "0.0";
    QTest::newRow("negative half away from zero") << -2.25L << 1 << '.' << "-2.3";
    QTest::newRow("negative rounding to zero has no sign") << -0.04L << 1 << '.' << "0.0";
    QTest::newRow("carry through every digit") << 9.9999L << 2 << '.' << "10.00";
    QTest::newRow("leading zeros after the point") << 0.000123L << 5 << '.' << "0.00012";

    // The exact value lies below the half at the 19th decimal, but its 21 significant digits
    // end in ...7665 which then rounds up: both stages must happen, in that order.
    QTest::newRow("21 significant digits decide the half")
        << std::ldexp(static_cast<long double>(14202872740672085718ULL), -63) << 19 << '.'
        << "1.5398785480971825767";

    // A significand wider than 64 bits (binary128) must not be cut to 64 bits: cut, 0.1 gave
    // 0.09999999999999999999 and 0.05 gave 0.0.
    QTest::newRow("0.1 written to 20 decimals") << 0.1L << 20 << '.' << "0.10000000000000000000";
    QTest::newRow("0.05 lies on the half at 21 digits") << 0.05L << 1 << '.' << "0.1";
    if constexpr (std::numeric_limits<long double>::digits >= 113) {
        // Integers of more than 21 digits, with a fraction behind them: only binary128 has them.
        QTest::newRow("22-digit integer ties to even at 21 digits")
            << 1000000000000000000015.0L << 0 << '.' << "1000000000000000000020";
        QTest::newRow("22-digit integer with a fraction rounds up from the tie")
            << 1000000000000000000005.5L << 1 << '.' << "1000000000000000000010.0";
    }

    QTest::newRow("decimals below zero clamp") << 2.5L << -3 << '.' << "3";
    QTest::newRow("NaN gives nothing")
        << std::numeric_limits<long double>::quiet_NaN() << 1 << '.' << "";
    QTest::newRow("infinity gives nothing")
        << std::numeric_limits<long double>::infinity() << 1 << '.' << "";
}

void TestFixedFormat::formatFixed()
{
    QFETCH(long double, value);
    QFETCH(int, decimals);
    QFETCH(char, separator);
    QFETCH(QString, text);

    QCOMPARE(QString::fromStdString(FormatFixed(value, decimals, separator)), text);
}

// The same texts from the machine-independent form of the calculation's results, at the edges
// of the range and where the exact conversion changes how it works (integer part, fraction,
// both).
void TestFixedFormat::formatExtended_data()
{
    QTest::addColumn<ExtendedFloat>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");

    constexpr std::uint64_t top = std::uint64_t{1} << 63;
    constexpr std::uint64_t allOnes = ~std::uint64_t{0};
    QTest::newRow("zero") << ExtendedFloat{} << 1 << "0.0";
    QTest::newRow("smallest subnormal")
        << ExtendedFloat::fromParts(1, -16445) << 30 << "0." + QString(30, '0');
    QTest::newRow("one") << ExtendedFloat{top, -63} << 1 << "1.0";
    QTest::newRow("just below one, 21 digits carry to one")
        << ExtendedFloat{allOnes, -64} << 3 << "1.000";
    QTest::newRow("just below 2^64, every bit an integer")
        << ExtendedFloat{allOnes, 0} << 1 << "18446744073709551615.0";
    QTest::newRow("2^70 has 22 digits, the last dropped")
        << ExtendedFloat{top, 7} << 0 << "1180591620717411303420";
    QTest::newRow("fraction with 64 bits below the point")
        << ExtendedFloat{top | 1, -127} << 30 << "0.000000000000000000054210108624";
    QTest::newRow("largest x87 value") << ExtendedFloat{allOnes, 16383 - 63} << 0
                                       << QString("118973149535723176502") + QString(4912, '0');
    QTest::newRow("beyond x87 range gives nothing") << ExtendedFloat{top, 20000} << 1 << "";
}

void TestFixedFormat::formatExtended()
{
    QFETCH(ExtendedFloat, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);

    QCOMPARE(QString::fromStdString(FormatFixed(value, decimals, '.')), text);
}

QTEST_GUILESS_MAIN(TestFixedFormat)
#include "tst_fixed_format.moc"
