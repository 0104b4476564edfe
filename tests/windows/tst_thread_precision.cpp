#include "geometry/dimensions.h"
#include "geometry/floating_point.h"
#include "near_boundary_table.h"

#include <QtTest>

#include <windows.h>

#include <functional>

// Windows starts every thread, the program's first one after the C runtime's start-up code
// aside, with the x87 unit at a 53-bit significand, where the inputs of the near-boundary table
// come out with other texts. A thread that calculates must set the unit up itself, and with
// PrepareFloatingPoint it gets every text right.
class TestThreadPrecision : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newThread_data();
    void newThread();

private:
    NearBoundaryTable m_table;
};

namespace {

struct ThreadWork {
    bool prepare = false;
    bool extendedAtStart = false;
    bool extendedWhenCalculating = false;
    long mismatches = 0;
    std::function<long()> calculate;
};

DWORD WINAPI runInThread(void* parameter)
{
    auto& work = *static_cast<ThreadWork*>(parameter);
    work.extendedAtStart = ExtendedPrecisionInEffect();
    if (work.prepare)
        PrepareFloatingPoint();
    work.extendedWhenCalculating = ExtendedPrecisionInEffect();
    work.mismatches = work.calculate();
    return 0;
}

} // namespace

void TestThreadPrecision::initTestCase()
{
    m_table = ReadNearBoundaryTable();
    QVERIFY2(m_table.error.empty(), m_table.error.c_str());
}

void TestThreadPrecision::newThread_data()
{
    QTest::addColumn<bool>("prepare");
    QTest::newRow("as Windows starts it: texts differ") << false;
    QTest::newRow("after PrepareFloatingPoint: texts as on x87") << true;
}

void TestThreadPrecision::newThread()
{
    QFETCH(bool, prepare);
    ThreadWork work;
    work.prepare = prepare;
    work.calculate = [this] {
        long mismatches = 0;
        for (const NearBoundaryRow& row : m_table.rows) {
            const auto result = ComputeDimensions(row.frequency, row.cornerHeight);
            if (!result || FormatDimension(result->sideLength, '.') != row.side ||
                FormatDimension(result->feedPointHeight, '.') != row.feedPointHeight)
                ++mismatches;
        }
        return mismatches;
    };

    HANDLE thread = CreateThread(nullptr, 0, runInThread, &work, 0, nullptr);
    QVERIFY(thread);
    QCOMPARE(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    CloseHandle(thread);

    // The fixture shows the fault: without set-up the thread calculates at double precision.
    QVERIFY(!work.extendedAtStart);
    QCOMPARE(work.extendedWhenCalculating, prepare);
    if (prepare)
        QCOMPARE(work.mismatches, 0L);
    else
        QVERIFY2(work.mismatches > 0, "a 53-bit thread got every near-boundary text right");
}

QTEST_GUILESS_MAIN(TestThreadPrecision)
#include "tst_thread_precision.moc"
