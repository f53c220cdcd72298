/*
 * Checks the arithmetic that turns wheel turns and drags over a video pane into a region of the
 * picture, first as plain functions and then through a live QSubWidget. The table-driven tests
 * feed a start region, pixel positions and a pane size to wheelZoom and panRegion and compare the
 * result as text. The widget tests send real events to a pane and read the signals it emits and
 * the region it keeps. Regions are kept with inclusive corners on a 0 to 8191 scale, while the
 * bottom right corner is sent one higher, so the whole picture goes out as 0,0-8192,8192.
 */
#include "TestEvents.h"

#include "videogrid/QSubWidget.h"
#include "videogrid/ZoomMath.h"

#include <QSignalSpy>
#include <QtTest>

// Lets the data tables hold a DisplayRegion column.
Q_DECLARE_METATYPE(DisplayRegion)

namespace {

DisplayRegion region(int x1, int y1, int x2, int y2)
{
    return DisplayRegion{x1, y1, x2, y2};
}

// A default region is the whole picture; the rows below rely on that.
const DisplayRegion kWhole;
// Both corners are inclusive: 4999 - 1000 + 1 = 4000 units.
const DisplayRegion kQuarter = region(1000, 1000, 4999, 4999); // 4000 x 4000

// "x1,y1-x2,y2" as sent to the library, or "none".
QString describe(const std::optional<RegionChange>& c)
{
    if (!c)
        return QStringLiteral("none");
    return QStringLiteral("%1,%2-%3,%4")
        .arg(c->topLeft.x())
        .arg(c->topLeft.y())
        .arg(c->bottomRight.x())
        .arg(c->bottomRight.y());
}

} // namespace

class TestZoomMath : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs each private slot as a test, except that a slot ending in _data fills the table
    // for the slot of the same name.
    void wheel_data();
    void wheel();
    void referencePointFollowsTheCursor();
    void pan_data();
    void pan();
    void paneSendsRegions();
    void playbackPaneIgnoresTheWheel();
    void zoomedPaneDoesNotArmTheDrag();
};

void TestZoomMath::wheel_data()
{
    // Rows stream their values in the order of these columns, and wheel() fetches them by these
    // names, so a change here must be made in all three places.
    QTest::addColumn<DisplayRegion>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QSize>("pane");
    QTest::addColumn<QPoint>("reference");
    QTest::addColumn<QString>("sent");

    const QSize pane(800, 600);
    const QPoint centre(400, 300);
    QTest::newRow("out from the whole picture stays whole")
        << kWhole << -120 << QPoint(10, 10) << pane << centre << "0,0-8192,8192";
    QTest::newRow("out widens one step left, two right")
        << kQuarter << -120 << centre << pane << centre << "948,948-5102,5102";
    // With the cursor on the reference point both sides move in: 102 on the left, 8191 - 8088 =
    // 103 on the right. With the cursor elsewhere, the quarter of the pane under it decides which
    // corner stays.
    QTest::newRow("in at the reference point")
        << kWhole << 120 << centre << pane << centre << "102,102-8089,8089";
    QTest::newRow("in, top-left quarter keeps the top-left")
        << kWhole << 120 << QPoint(100, 100) << pane << centre << "0,0-8089,8089";
    QTest::newRow("in, top-right quarter keeps the top-right")
        << kWhole << 120 << QPoint(700, 100) << pane << centre << "102,0-8192,8089";
    QTest::newRow("in, bottom-left quarter keeps the bottom-left")
        << kWhole << 120 << QPoint(100, 500) << pane << centre << "0,102-8089,8192";
    QTest::newRow("in, bottom-right quarter keeps the bottom-right")
        << kWhole << 120 << QPoint(700, 500) << pane << centre << "102,102-8192,8192";
    // The reference is moved to (1, 1) so that the cursor at the centre does not match it and the
    // quarter rule applies.
    QTest::newRow("in, centre lines belong right and bottom")
        << kWhole << 120 << QPoint(400, 300) << pane << QPoint(1, 1) << "102,102-8192,8192";
    // Half of 801 is 400 in whole numbers, and column 800 is twice that, the one column left over
    // after two halves.
    QTest::newRow("in, last column of an odd pane zooms about the centre")
        << kWhole << 120 << QPoint(800, 300) << QSize(801, 601) << centre << "51,51-8140,8140";
    // A full wheel step is 120; a delta of 7 is positive, yet gives the same region as -120.
    QTest::newRow("a turn under one step zooms out")
        << kQuarter << 7 << centre << pane << centre << "948,948-5102,5102";
    QTest::newRow("a region of one unit cannot shrink")
        << region(100, 100, 100, 100) << 120 << centre << pane << centre << "none";
    QTest::newRow("a pane without size zooms about the centre")
        << kWhole << 120 << QPoint(3, 3) << QSize(0, 0) << centre << "51,51-8140,8140";
}

void TestZoomMath::wheel()
{
    QFETCH(DisplayRegion, start);
    QFETCH(int, delta);
    QFETCH(QPoint, cursor);
    QFETCH(QSize, pane);
    QFETCH(QPoint, reference);
    QFETCH(QString, sent);
    const auto change = wheelZoom(start, delta, cursor, pane, reference);
    QCOMPARE(describe(change), sent);
    // Rows that expect "none" have no region to look into.
    if (change) {
        QCOMPARE(change->stored.x1, change->topLeft.x());
        QCOMPARE(change->stored.x2, change->bottomRight.x() - 1);
        QCOMPARE(change->stored.y2, change->bottomRight.y() - 1);
    }
}

void TestZoomMath::referencePointFollowsTheCursor()
{
    // Equal points keep the reference; one pixel of difference resets it to the middle of the
    // pane, 800 / 2 and 600 / 2.
    QCOMPARE(zoomReferenceAfter(QPoint(5, 5), QSize(800, 600), QPoint(5, 5)), QPoint(5, 5));
    QCOMPARE(zoomReferenceAfter(QPoint(5, 6), QSize(800, 600), QPoint(5, 5)), QPoint(400, 300));
}

void TestZoomMath::pan_data()
{
    QTest::addColumn<DisplayRegion>("start");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<QSize>("pane");
    QTest::addColumn<QString>("sent");

    const QSize pane(800, 600);
    // The shift is the drag as a share of the pane times the region: 100 / 800 * 4000 = 500 right
    // and 50 / 600 * 4000 = 333 down. The region moves against the drag.
    QTest::newRow("zoomed picture follows the drag")
        << kQuarter << QPoint(400, 300) << QPoint(300, 250) << pane << "1500,1333-5500,5333";
    QTest::newRow("dragging right shows more of the left")
        << kQuarter << QPoint(300, 300) << QPoint(340, 360) << pane << "800,600-4800,4600";
    QTest::newRow("stops at the left edge")
        << kQuarter << QPoint(300, 300) << QPoint(500, 300) << pane << "0,1000-4000,5000";
    // 500 / 600 * 4000 would move the region by 3333 to 4333, but a height of 4000 fits no lower
    // than 8192 - 4000 = 4192.
    QTest::newRow("stops at the bottom edge")
        << kQuarter << QPoint(300, 500) << QPoint(300, 0) << pane << "1000,4192-5000,8192";
    QTest::newRow("the whole picture stays whole")
        << kWhole << QPoint(400, 300) << QPoint(300, 300) << pane << "0,0-8192,8192";
    // The press maps to 5000 + 3192 = 8192, one past the last unit.
    QTest::newRow("a start past the right edge cancels")
        << region(5000, 0, 8191, 8191) << QPoint(800, 0) << QPoint(0, 0) << pane << "none";
    QTest::newRow("a pane without size cancels")
        << kQuarter << QPoint(10, 10) << QPoint(0, 0) << QSize(0, 0) << "none";
    QTest::newRow("a pane without height cancels")
        << kQuarter << QPoint(10, 10) << QPoint(0, 0) << QSize(800, 0) << "none";
}

void TestZoomMath::pan()
{
    QFETCH(DisplayRegion, start);
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(QSize, pane);
    QFETCH(QString, sent);
    QCOMPARE(describe(panRegion(start, press, release, pane)), sent);
}

void TestZoomMath::paneSendsRegions()
{
    // Declared before the pane so that it is destroyed after it; a parent that went first would
    // try to delete a child living on the stack.
    QWidget window;
    QSubWidget pane(&window, 7, 0);
    pane.setGeometry(0, 0, 800, 600);
    window.show();
    QSignalSpy spy(&pane, &QSubWidget::sig_setDisplayRegion);

    testevents::wheel(&pane, QPoint(10, 10), -120);  // out: whole; reference moves to the centre
    // The cursor now equals the reference, so both sides move in; otherwise the centre would count
    // as the bottom right quarter and give 102,102-8192,8192.
    testevents::wheel(&pane, QPoint(400, 300), 120); // in about the reference point
    testevents::press(&pane, QPoint(400, 300));
    testevents::move(&pane, QPoint(300, 250), Qt::LeftButton);
    testevents::release(&pane, QPoint(300, 250));

    // One signal for each wheel turn and one for the whole drag, not one for each mouse event.
    QCOMPARE(spy.count(), 3);
    const auto sent = [&](int i) {
        return QStringLiteral("%1:%2,%3-%4,%5 %6")
            .arg(spy.at(i).at(0).toInt())
            .arg(spy.at(i).at(1).toPoint().x())
            .arg(spy.at(i).at(1).toPoint().y())
            .arg(spy.at(i).at(2).toPoint().x())
            .arg(spy.at(i).at(2).toPoint().y())
            .arg(spy.at(i).at(3).toBool() ? "on" : "off");
    };
    QCOMPARE(sent(0), QStringLiteral("7:0,0-8192,8192 on"));
    QCOMPARE(sent(1), QStringLiteral("7:102,102-8089,8089 on"));
    // Region 102..8088 (7987 units): the drag of (100, 50) would move it by 998
    // and 665, past the right and bottom edges, so it stops there.
    QCOMPARE(sent(2), QStringLiteral("7:205,205-8192,8192 on"));
    // Only 8191 - 8088 = 103 units were left, so 102 becomes 205. The pane keeps the inclusive
    // corner 8191 where the signal carried 8192.
    QCOMPARE(pane.displayRegion(), region(205, 205, 8191, 8191));
}

void TestZoomMath::playbackPaneIgnoresTheWheel()
{
    QWidget window;
    // The last argument is 2 here and 0 in the panes that zoom.
    QSubWidget pane(&window, 0, 2);
    pane.setGeometry(0, 0, 800, 600);
    window.show();
    QSignalSpy spy(&pane, &QSubWidget::sig_setDisplayRegion);
    testevents::wheel(&pane, QPoint(400, 300), 120);
    QCOMPARE(spy.count(), 0);
    QVERIFY(pane.displayRegion().isWhole());
}

void TestZoomMath::zoomedPaneDoesNotArmTheDrag()
{
    QWidget window;
    QSubWidget pane(&window, 0, 0);
    pane.setGeometry(0, 0, 800, 600);
    window.show();
    testevents::wheel(&pane, QPoint(100, 100), 120);
    // Without a zoomed picture the checks below would prove nothing about one.
    QVERIFY(!pane.displayRegion().isWhole());
    testevents::press(&pane, QPoint(400, 300));
    // Read while the button is still down, before the release could clear either state.
    QVERIFY(!pane.isHoldPending());
    QVERIFY(!pane.isDragArmed());
    testevents::release(&pane, QPoint(400, 300));
}

// Provides the application object that widgets need; the moc file is included because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestZoomMath)
#include "tst_zoommath.moc"
