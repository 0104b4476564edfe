#include "geometry/fixed_format.h"

#include <QtTest>

#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(long double)

class TestFixedFormat : public QObject
{
    Q_OBJECT

private slots:
    void formatFixed_data();
    void formatFixed();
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

QTEST_GUILESS_MAIN(TestFixedFormat)
#include "tst_fixed_format.moc"
