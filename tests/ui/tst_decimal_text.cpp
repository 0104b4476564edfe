/*
 * Checks the parsing of typed numbers and the choice of the decimal separator through tables of
 * rows, one test function for each table. The separator is handed to the parser as an argument,
 * and locales and settings are given by name or text, so the results do not depend on the
 * machine's own locale. The rows cover accepted forms, values outside the range of double, and
 * texts that must be refused.
 */
#include "decimal_separator.h"
#include "decimal_text.h"

#include <QtTest>

#include <cmath>
#include <limits>

class TestDecimalText : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void separatorOfLocale_data();
    void separatorOfLocale();
    void separatorOfSetting_data();
    void separatorOfSetting();
};

void TestDecimalText::parse_data()
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<bool>("isNumber");
    // Rows that are no number carry 0.0 here as a filler; parse() does not look at it.
    QTest::addColumn<double>("value");

    QTest::newRow("comma 3,7") << "3,7" << QChar(',') << true << 3.7;
    QTest::newRow("point 3.7") << "3.7" << QChar('.') << true << 3.7;
    // The other separator makes the text invalid; it is not skipped as a grouping mark, which
    // would turn 3.7 into 37.
    QTest::newRow("point in comma locale") << "3.7" << QChar(',') << false << 0.0;
    QTest::newRow("comma in point locale") << "3,7" << QChar('.') << false << 0.0;
    QTest::newRow("not rounded to the shown decimals") << "3,25" << QChar(',') << true << 3.25;
    QTest::newRow("integer") << "7" << QChar(',') << true << 7.0;
    QTest::newRow("trailing separator") << "7," << QChar(',') << true << 7.0;
    QTest::newRow("leading separator") << ",5" << QChar(',') << true << 0.5;
    QTest::newRow("plus sign") << "+4,5" << QChar(',') << true << 4.5;
    QTest::newRow("minus sign") << "-4,5" << QChar(',') << true << -4.5;
    QTest::newRow("blanks around") << " \t 12,5 \n" << QChar(',') << true << 12.5;
    QTest::newRow("leading zeros") << "0003,700" << QChar(',') << true << 3.7;
    QTest::newRow("correctly rounded long fraction")
        << "0,1000000000000000055511151231257827" << QChar(',') << true << 0.1;
    // 400 nines lie far above the largest double, about 1.8e308, yet the text still counts as a
    // number.
    QTest::newRow("huge reads as infinity") << QString(400, '9') << QChar(',') << true << inf;
    QTest::newRow("huge negative") << "-" + QString(400, '9') << QChar(',') << true << -inf;
    // The value is 1e-401, below the smallest double above zero, about 4.9e-324.
    QTest::newRow("tiny reads as zero")
        << "0," + QString(400, '0') + "1" << QChar(',') << true << 0.0;

    QTest::newRow("empty") << "" << QChar(',') << false << 0.0;
    QTest::newRow("blanks only") << "   " << QChar(',') << false << 0.0;
    QTest::newRow("lone sign") << "-" << QChar(',') << false << 0.0;
    QTest::newRow("lone separator") << "," << QChar(',') << false << 0.0;
    QTest::newRow("two signs") << "+-3" << QChar(',') << false << 0.0;
    QTest::newRow("sign after digits") << "3-" << QChar(',') << false << 0.0;
    QTest::newRow("two separators") << "3,7,1" << QChar(',') << false << 0.0;
    QTest::newRow("letters") << "3a" << QChar(',') << false << 0.0;
    QTest::newRow("exponent") << "1e2" << QChar('.') << false << 0.0;
    QTest::newRow("blank inside") << "3 700" << QChar(',') << false << 0.0;
    // The escape takes exactly four hex digits, so the text is 1, a no-break space and 000.
    QTest::newRow("no-break space grouping") << "1\u00a0000" << QChar(',') << false << 0.0;
    // These are digits to Unicode, so a check by QChar::isDigit() alone would let them through.
    QTest::newRow("Arabic-Indic digits") << "\u0663\u066b\u0667" << QChar(',') << false << 0.0;
    QTest::newRow("full-width digit") << "\uff13" << QChar('.') << false << 0.0;
    QTest::newRow("inf") << "inf" << QChar('.') << false << 0.0;
    QTest::newRow("nan") << "nan" << QChar('.') << false << 0.0;
    QTest::newRow("hex") << "0x10" << QChar('.') << false << 0.0;
}

void TestDecimalText::parse()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(bool, isNumber);
    QFETCH(double, value);

    const auto parsed = ParseDecimalText(text, separator);
    QCOMPARE(parsed.has_value(), isNumber);
    if (parsed) {
        QCOMPARE(*parsed, value);
        // Zero and minus zero compare equal, so the sign is checked separately.
        QCOMPARE(std::signbit(*parsed), std::signbit(value));
    }
}

void TestDecimalText::separatorOfLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<char>("separator");

    QTest::newRow("en_US point") << "en_US" << '.';
    QTest::newRow("nb_NO comma") << "nb_NO" << ',';
    QTest::newRow("de_DE comma") << "de_DE" << ',';
    QTest::newRow("de_CH point") << "de_CH" << '.';
    QTest::newRow("C point") << "C" << '.';
    QTest::newRow("unknown locale falls back to point") << "xx_YY" << '.';
    // The result is a single char, which cannot hold U+066B.
    QTest::newRow("ar_EG U+066B becomes comma") << "ar_EG" << ',';
}

void TestDecimalText::separatorOfLocale()
{
    QFETCH(QString, locale);
    QFETCH(char, separator);

    QCOMPARE(DecimalSeparatorOf(QLocale(locale)), separator);
}

// Windows' LOCALE_SDECIMAL is free text of up to three characters that users type themselves.
void TestDecimalText::separatorOfSetting_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<char>("separator");

    QTest::newRow("point") << "." << '.';
    QTest::newRow("comma") << "," << ',';
    QTest::newRow("apostrophe taken as it is") << "'" << '\'';
    QTest::newRow("empty gives point") << "" << '.';
    // The second and third characters play no part.
    QTest::newRow("longer setting: its first character") << ",.," << ',';
    QTest::newRow("Arabic decimal separator becomes comma") << "\u066B" << ',';
    QTest::newRow("other non-ASCII gives point") << "\u00B7" << '.';
    // It looks like a comma but is not mapped to one, unlike U+066B above.
    QTest::newRow("full-width comma gives point") << "\uFF0C" << '.';
    QTest::newRow("digit would be read as a number") << "5" << '.';
    QTest::newRow("minus would be read as a sign") << "-" << '.';
    // The blank is the first character, so the comma behind it is never reached.
    QTest::newRow("blank gives point") << " ," << '.';
}

void TestDecimalText::separatorOfSetting()
{
    QFETCH(QString, setting);
    QFETCH(char, separator);

    QCOMPARE(DecimalSeparatorOfSetting(setting), separator);
}

// Nothing here needs a window or a display, so a core application is enough.
QTEST_GUILESS_MAIN(TestDecimalText)
#include "tst_decimal_text.moc"
