#include "geometry/dimensions.h"
#include "geometry/floating_point.h"

#include <QtTest>

#include <windows.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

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
    struct Row {
        double frequency;
        double height;
        std::string side;
        std::string feedPoint;
    };
    std::vector<Row> m_rows;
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
    std::ifstream table(NEAR_BOUNDARY_TABLE);
    QVERIFY2(table, "cannot read " NEAR_BOUNDARY_TABLE);
    std::string line;
    while (std::getline(table, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        std::istringstream fields(line);
        std::string frequency, height;
        Row row;
        fields >> frequency >> height >> row.side >> row.feedPoint;
        QVERIFY2(!fields.fail(), line.c_str());
        row.frequency = std::stod(frequency);
        row.height = std::stod(height);
        m_rows.push_back(row);
    }
    QVERIFY2(m_rows.size() > 4000, "the table lost rows");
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
        for (const Row& row : m_rows) {
            const auto result = ComputeDimensions(row.frequency, row.height);
            if (!result || FormatDimension(result->sideLength, '.') != row.side ||
                FormatDimension(result->feedPointHeight, '.') != row.feedPoint)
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
