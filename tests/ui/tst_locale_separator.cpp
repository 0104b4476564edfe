#include "decimal_separator.h"

#include <QtTest>

// The separator that the desktop program takes from Qt's locales, for languages whose
// separators differ; the web page reads its own from the browser.
class TestLocaleSeparator : public QObject
{
    Q_OBJECT

private slots:
    void separatorOfLocale_data();
    void separatorOfLocale();
};

void TestLocaleSeparator::separatorOfLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<char>("separator");

    QTest::newRow("en_US point") << "en_US" << '.';
    QTest::newRow("nb_NO comma") << "nb_NO" << ',';
    QTest::newRow("de_DE comma") << "de_DE" << ',';
    QTest::newRow("de_CH point") << "de_CH" << '.';
    QTest::newRow("C point") << "C" << '.';
    QTest::newRow("unknown locale falls back to point") << "xx_YY" << '.';
    QTest::newRow("ar_EG U+066B becomes comma") << "ar_EG" << ',';
}

void TestLocaleSeparator::separatorOfLocale()
{
    QFETCH(QString, locale);
    QFETCH(char, separator);

    QCOMPARE(DecimalSeparatorOf(QLocale(locale)), separator);
}

QTEST_GUILESS_MAIN(TestLocaleSeparator)
#include "tst_locale_separator.moc"
