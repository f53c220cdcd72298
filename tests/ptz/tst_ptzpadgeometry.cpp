// The direction pad's shape: the two rings of corner points, which sector (or the disc)
// takes a press at a pad position, and that the pad's masked buttons agree with it.
#include "core/Settings.h"
#include "ptz/CCommandButton.h"
#include "ptz/CPTZButtons.h"
#include "ptz/PtzPanelLogic.h"

#include <QtTest>

class tst_PtzPadGeometry : public QObject
{
    Q_OBJECT
private slots:
    // The pad's images: the skin beside the built program.
    void initTestCase() { overrideProgramDir(qEnvironmentVariable("KOVA_PROGRAM_DIR")); }
    void ringsAreTheDrawnCorners_data();
    void ringsAreTheDrawnCorners();
    void pressHitsTheSectorUnderIt_data();
    void pressHitsTheSectorUnderIt();
};

void tst_PtzPadGeometry::ringsAreTheDrawnCorners_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<QVector<QPoint>>("points");
    QTest::newRow("outer") << 46 << QVector<QPoint>{{46, 0},  {64, 4},  {79, 13}, {88, 28},
                                                    {92, 46}, {88, 64}, {79, 79}, {64, 88},
                                                    {46, 92}, {28, 88}, {13, 79}, {4, 64},
                                                    {0, 46},  {4, 28},  {13, 13}, {28, 4}};
    QTest::newRow("inner") << 20 << QVector<QPoint>{{46, 26}, {54, 28}, {60, 32}, {64, 38},
                                                    {66, 46}, {64, 54}, {60, 60}, {54, 64},
                                                    {46, 66}, {38, 64}, {32, 60}, {28, 54},
                                                    {26, 46}, {28, 38}, {32, 32}, {38, 28}};
}

void tst_PtzPadGeometry::ringsAreTheDrawnCorners()
{
    QFETCH(int, radius);
    QFETCH(QVector<QPoint>, points);
    QCOMPARE(ptzpad::ring(radius), points);
}

void tst_PtzPadGeometry::pressHitsTheSectorUnderIt_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("command"); // -1 the disabled disc, -2 no button
    QTest::newRow("up, near the rim") << QPoint(46, 3) << int(PanelUp);
    QTest::newRow("up-right") << QPoint(70, 20) << int(PanelUpRight);
    QTest::newRow("right") << QPoint(85, 46) << int(PanelRight);
    QTest::newRow("down-right") << QPoint(70, 72) << int(PanelDownRight);
    QTest::newRow("down") << QPoint(46, 85) << int(PanelDown);
    QTest::newRow("down-left") << QPoint(22, 72) << int(PanelDownLeft);
    QTest::newRow("left") << QPoint(6, 46) << int(PanelLeft);
    QTest::newRow("up-left") << QPoint(22, 20) << int(PanelUpLeft);
    QTest::newRow("centre disc") << QPoint(46, 46) << -1;
    QTest::newRow("corner outside the ring") << QPoint(0, 0) << -2;
}

void tst_PtzPadGeometry::pressHitsTheSectorUnderIt()
{
    QFETCH(QPoint, pos);
    QFETCH(int, command);
    const int sector = ptzpad::sectorAt(pos);
    QCOMPARE(sector < 0 ? sector : ptzpad::sectorCommand(sector), command);

    // The pad's buttons are masked to the same shapes: the child under the position is
    // that sector's button, the disabled disc, or none.
    CPTZButtons pad;
    auto* hit = qobject_cast<CCommandButton*>(pad.childAt(pos));
    if (command == -2) {
        QVERIFY(!hit);
    } else if (command == -1) {
        QVERIFY(hit);
        QVERIFY(!hit->isEnabled());
    } else {
        QVERIFY(hit);
        QVERIFY(hit->isEnabled());
        QCOMPARE(hit->command(), command);
    }
}

QTEST_MAIN(tst_PtzPadGeometry)
#include "tst_ptzpadgeometry.moc"
