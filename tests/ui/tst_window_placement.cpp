/*
 * Checks where a window is put so that it ends up on the active one of two monitors. Each row
 * gives the window's rectangle, the active monitor and the expected corner; the size takes part
 * only in finding overlaps and edges.
 */
#include "layout/window_placement.h"

#include <QtTest>

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void keptOnActiveMonitor_data();
    void keptOnActiveMonitor();
};

void TestWindowPlacement::keptOnActiveMonitor_data()
{
    QTest::addColumn<QRect>("placed");
    QTest::addColumn<QRect>("active");
    QTest::addColumn<QPoint>("topLeft");

    // Two monitors: left 1920x1080 at the origin, right 1280x1024 beside it.
    QTest::newRow("on the active monitor: stays")
        << QRect(400, 300, 480, 405) << QRect(0, 0, 1920, 1080) << QPoint(400, 300);
    QTest::newRow("straddling, mainly on the active one: stays")
        << QRect(1600, 300, 480, 405) << QRect(0, 0, 1920, 1080) << QPoint(1600, 300);
    // Of the 480 pixels of width 120 lie on the left monitor and 360 on the right. Shifted by
    // 1920, x becomes -120 and is pushed to 0.
    QTest::newRow("mainly on the other: shifted by the monitors' offset, pushed inside")
        << QRect(1800, 300, 480, 405) << QRect(0, 0, 1920, 1080) << QPoint(0, 300);
    QTest::newRow("mainly on the other: shifted by the monitors' offset")
        << QRect(2200, 300, 480, 405) << QRect(0, 0, 1920, 1080) << QPoint(280, 300);
    // x is 2000 - 1920 = 80. The bottom would be at 1305, so y becomes 1080 - 405 = 675.
    QTest::newRow("shifted, then pushed inside at the bottom")
        << QRect(2000, 900, 480, 405) << QRect(0, 0, 1920, 1080) << QPoint(80, 675);
    QTest::newRow("wholly on the other, pushed inside at the right")
        << QRect(500, 100, 480, 267) << QRect(1920, 0, 1280, 1024) << QPoint(2420, 100);
    // The left monitor is nearest, so x becomes -900 + 1920 = 1020, still left of the active one,
    // and is pushed to 1920.
    QTest::newRow("on no monitor: the nearest counts")
        << QRect(-900, 200, 480, 405) << QRect(1920, 0, 1280, 1024) << QPoint(1920, 200);
}

void TestWindowPlacement::keptOnActiveMonitor()
{
    QFETCH(QRect, placed);
    QFETCH(QRect, active);
    QFETCH(QPoint, topLeft);

    const QList<QRect> monitors{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    QCOMPARE(KeptOnActiveMonitor(placed, monitors, active), topLeft);
}

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
