#include "emulation_agrees.h"
#include "geometry/dimensions.h"

#include <QtTest>

#include <fstream>
#include <sstream>
#include <string>

// Inputs whose exact side length or feed-point height lies within one 64-bit ulp of a display
// boundary, where any other arithmetic or a formatter that loses bits shows another text: the
// texts must be the ones x87 arithmetic gives, here as on every other machine.
// near_boundary.txt comes from near_boundary_generator and the MPFR reference; its last column
// says which other ways of computing get the row wrong (wider binary128, binary128 cut to 64
// bits when formatted, double only).
class TestNearBoundary : public QObject
{
    Q_OBJECT

private slots:
    void textsAsOnX87();
};

void TestNearBoundary::textsAsOnX87()
{
    std::ifstream table(NEAR_BOUNDARY_TABLE);
    QVERIFY2(table, "cannot read " NEAR_BOUNDARY_TABLE);

    long rows = 0, mismatches = 0;
    std::string line;
    while (std::getline(table, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        std::istringstream fields(line);
        std::string frequencyText, heightText, side, height;
        fields >> frequencyText >> heightText >> side >> height;
        QVERIFY2(!fields.fail(), line.c_str());
        // 17 significant digits read back as the very double that was written.
        const double frequency = std::stod(frequencyText);
        const double cornerHeight = std::stod(heightText);
        ++rows;

        const auto result = ComputeDimensions(frequency, cornerHeight);
        QVERIFY(result.has_value());
        const bool same = FormatDimension(result->sideLength, '.') == side &&
                          FormatDimension(result->feedPointHeight, '.') == height &&
                          FormatDimension(result->feedPointHeight, ',') == WithComma(height) &&
                          EmulationAgrees(frequency, cornerHeight, *result);
        if (!same && ++mismatches <= 10)
            qWarning("differs: %s", line.c_str());
    }
    QVERIFY2(rows > 4000, "the table lost rows");
    QCOMPARE(mismatches, 0L);
}

QTEST_GUILESS_MAIN(TestNearBoundary)
#include "tst_near_boundary.moc"
