#include "decimal_separator.h"

#include <QFile>
#include <QtTest>

// The separator that the desktop program takes from Qt's locales, for languages whose
// separators differ. The web page reads its own from the browser's language data; the table of
// languages that both must agree on is shared with its test (decimal_separator_languages.tsv).
class TestLocaleSeparator : public QObject
{
    Q_OBJECT

private slots:
    void separatorOfLocale_data();
    void separatorOfLocale();
    void languagesAsInTheBrowser_data();
    void languagesAsInTheBrowser();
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

// One row a line of the shared table: a BCP 47 tag, a tab, the separator; '#' begins a comment.
void TestLocaleSeparator::languagesAsInTheBrowser_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<char>("separator");

    QFile table(QStringLiteral(SEPARATOR_LANGUAGES));
    QVERIFY2(table.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(table.fileName()));
    int rows = 0;
    while (!table.atEnd()) {
        const QString line = QString::fromUtf8(table.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList columns = line.split(u'\t');
        QVERIFY2(columns.size() == 2 && columns[1].size() == 1, qPrintable(line));
        QTest::newRow(qPrintable(columns[0])) << columns[0] << columns[1].front().toLatin1();
        ++rows;
    }
    QVERIFY(rows > 0);
}

void TestLocaleSeparator::languagesAsInTheBrowser()
{
    QFETCH(QString, language);
    QFETCH(char, separator);

    // Qt names a locale with an underscore where a browser's tag has a hyphen.
    const QLocale locale(QString(language).replace(u'-', u'_'));
    QVERIFY2(locale.language() != QLocale::C, qPrintable(language));
    QCOMPARE(DecimalSeparatorOf(locale), separator);
}

QTEST_GUILESS_MAIN(TestLocaleSeparator)
#include "tst_locale_separator.moc"
