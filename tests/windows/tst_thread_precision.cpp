#include "geometry/dimensions.h"
#include "geometry/floating_point.h"
#include "near_boundary_table.h"
#include "row_name.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

// Windows starts every thread, the program's first one after the C runtime's start-up code
// aside, with the x87 unit at a 53-bit significand, where the inputs of the near-boundary table
// come out with other texts. A thread that calculates must set the unit up itself, and with
// PrepareFloatingPoint it gets every text right.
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

const NearBoundaryTable& Table()
{
    static const NearBoundaryTable table = ReadNearBoundaryTable();
    return table;
}

struct ThreadStart {
    const char* name;
    bool prepare;
};

const ThreadStart kThreadStarts[] = {
    {"as Windows starts it: texts differ", false},
    {"after PrepareFloatingPoint: texts as on x87", true},
};

class NewThread : public testing::TestWithParam<ThreadStart>
{};

TEST_P(NewThread, NearBoundaryTexts)
{
    const NearBoundaryTable& table = Table();
    ASSERT_TRUE(table.error.empty()) << table.error;
    const bool prepare = GetParam().prepare;
    ThreadWork work;
    work.prepare = prepare;
    work.calculate = [&table] {
        long mismatches = 0;
        for (const NearBoundaryRow& row : table.rows) {
            const auto result = ComputeDimensions(row.frequency, row.cornerHeight);
            if (!result || FormatDimension(result->sideLength, '.') != row.side ||
                FormatDimension(result->feedPointHeight, '.') != row.feedPointHeight)
                ++mismatches;
        }
        return mismatches;
    };

    HANDLE thread = CreateThread(nullptr, 0, runInThread, &work, 0, nullptr);
    ASSERT_TRUE(thread);
    ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    CloseHandle(thread);

    // The fixture shows the fault: without set-up the thread calculates at double precision.
    EXPECT_FALSE(work.extendedAtStart);
    EXPECT_EQ(work.extendedWhenCalculating, prepare);
    if (prepare)
        EXPECT_EQ(work.mismatches, 0);
    else
        EXPECT_GT(work.mismatches, 0) << "a 53-bit thread got every near-boundary text right";
}

INSTANTIATE_TEST_SUITE_P(ThreadPrecision, NewThread, testing::ValuesIn(kThreadStarts), RowName());

} // namespace
