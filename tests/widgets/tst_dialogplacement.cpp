/*
 * Checks the arithmetic that centres a size in an available rectangle, from a table of areas and
 * expected top left points.
 */
#include "widgets/DialogPlacement.h"

#include <QtTest>

class tst_DialogPlacement : public QObject
{
    Q_OBJECT
private slots:
    void centredInArea_data();
    void centredInArea();
};

void tst_DialogPlacement::centredInArea_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("area at the origin")
        << QRect(0, 0, 1920, 1040) << QSize(600, 440) << QPoint(660, 300);
    // A panel on the left or at the top, or the primary monitor right of another.
    QTest::newRow("area beside a left panel")
        << QRect(64, 0, 1856, 1080) << QSize(600, 440) << QPoint(692, 320);
    // The area's origin counts: x is 1920 + (1920 - 600) / 2 = 2580.
    QTest::newRow("primary right of another monitor")
        << QRect(1920, 0, 1920, 1080) << QSize(600, 440) << QPoint(2580, 320);
    // Plain centring would give x = 1920 - 88 = 1832, left of the area, so the origin is expected
    // instead.
    QTest::newRow("larger than the area keeps its top left on it")
        << QRect(1920, 30, 1024, 738) << QSize(1200, 800) << QPoint(1920, 30);
}

void tst_DialogPlacement::centredInArea()
{
    QFETCH(QRect, available);
    QFETCH(QSize, size);
    QFETCH(QPoint, expected);
    // The leading :: is needed, as the slot of the same name hides the free function.
    QCOMPARE(::centredInArea(available, size), expected);
}

QTEST_GUILESS_MAIN(tst_DialogPlacement)
#include "tst_dialogplacement.moc"
