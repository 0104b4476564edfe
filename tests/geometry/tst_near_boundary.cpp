#include "emulation_agrees.h"
#include "geometry/dimensions.h"
#include "near_boundary_table.h"

#include <QtTest>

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
    const NearBoundaryTable table = ReadNearBoundaryTable();
    QVERIFY2(table.error.empty(), table.error.c_str());

    long mismatches = 0;
    for (const NearBoundaryRow& row : table.rows) {
        const auto result = ComputeDimensions(row.frequency, row.cornerHeight);
        QVERIFY(result.has_value());
        const bool same =
            FormatDimension(result->sideLength, '.') == row.side &&
            FormatDimension(result->feedPointHeight, '.') == row.feedPointHeight &&
            FormatDimension(result->feedPointHeight, ',') == WithComma(row.feedPointHeight) &&
            EmulationAgrees(row.frequency, row.cornerHeight, *result);
        if (!same && ++mismatches <= 10)
            qWarning("differs: %s", row.line.c_str());
    }
    QCOMPARE(mismatches, 0L);
}

QTEST_GUILESS_MAIN(TestNearBoundary)
#include "tst_near_boundary.moc"
