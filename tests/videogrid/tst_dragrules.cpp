/*
 * Checks when one video window may be dragged onto another, first through the two rule functions
 * with tables of values, then on a live grid driven by synthetic mouse and wheel events. On the
 * grid, a press starts a hold, the hold arms the pane after a while, and acceptDropFrom on the
 * target pane makes the grid emit sig_switchWindow. The refusal tests each spoil one condition of
 * that path and expect no hold or no signal. Each test function and data row gets a fresh grid, so
 * no armed or zoomed pane carries over.
 */
#include "TestEvents.h"

#include "videogrid/CVideoWidget.h"
#include "videogrid/CVideoWnd.h"
#include "videogrid/DragRules.h"
#include "videogrid/QSubWidget.h"

#include <QSignalSpy>
#include <QtTest>

class TestDragRules : public QObject
{
    Q_OBJECT
private slots:
    void acceptsDrag_data();
    void acceptsDrag();
    void swapOnDrop_data();
    void swapOnDrop();

    void init();
    void cleanup();
    void heldWindowDropsOntoAnother();
    void dropWithoutHoldDoesNothing();
    void dropOntoItselfDoesNothing();
    void zoomedWindowCannotBeDragged();
    void zoomTheOwnerRefusedLeavesTheWindowWhole();
    void maximisedWindowCannotBeDragged();
    void roundRobinWindowTakesNoDrop();

private:
    // The pane belongs to the current grid, so the pointer must not be kept past cleanup().
    QSubWidget* paneOf(int index) const { return m_grid->windowAt(index)->pane(); }
    void holdToArm(QSubWidget* pane);

    // Has no parent widget: init() creates it and cleanup() must delete it.
    CVideoWnd* m_grid = nullptr;
};

void TestDragRules::acceptsDrag_data()
{
    QTest::addColumn<bool>("otherPane");
    QTest::addColumn<QByteArray>("wndId");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("window 0 from another pane") << true << QByteArray("0") << true;
    QTest::newRow("window 35 from another pane") << true << QByteArray("35") << true;
    // Accepted numbers run from 0 to 35, so 36 is the first one refused above the range and -1 the
    // first below it.
    QTest::newRow("round-robin window 36") << true << QByteArray("36") << false;
    QTest::newRow("negative number") << true << QByteArray("-1") << false;
    QTest::newRow("not a number") << true << QByteArray("x1") << false;
    QTest::newRow("no window id") << true << QByteArray() << false;
    // The number 3 is acceptable in itself, so the refusal comes from the flag alone.
    QTest::newRow("from the pane itself or elsewhere") << false << QByteArray("3") << false;
}

void TestDragRules::acceptsDrag()
{
    QFETCH(bool, otherPane);
    QFETCH(QByteArray, wndId);
    QFETCH(bool, accepted);
    QCOMPARE(acceptsWindowDrag(otherPane, wndId), accepted);
}

// The expected swap is text, so that "no swap" fits the same column as a pair of numbers.
void TestDragRules::swapOnDrop_data()
{
    QTest::addColumn<bool>("otherPane");
    QTest::addColumn<bool>("armed");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("swap");
    QTest::newRow("armed drag from window 2 onto 5") << true << true << 2 << 5 << "2->5";
    QTest::newRow("armed drag from 35 onto 0") << true << true << 35 << 0 << "35->0";
    QTest::newRow("drag not armed by the hold time") << true << false << 2 << 5 << "none";
    QTest::newRow("onto itself") << false << true << 2 << 2 << "none";
    // Here the panes count as different, so equal numbers alone must prevent the swap; the row
    // above has both reasons.
    QTest::newRow("same number") << true << true << 4 << 4 << "none";
    QTest::newRow("from a round-robin window") << true << true << 36 << 1 << "none";
    QTest::newRow("onto a round-robin window") << true << true << 1 << 39 << "none";
}

void TestDragRules::swapOnDrop()
{
    QFETCH(bool, otherPane);
    QFETCH(bool, armed);
    QFETCH(int, source);
    QFETCH(int, target);
    QFETCH(QString, swap);
    const auto result = windowSwapOnDrop(otherPane, armed, source, target);
    QCOMPARE(result ? QStringLiteral("%1->%2").arg(result->first).arg(result->second)
                    : QStringLiteral("none"),
             swap);
}

void TestDragRules::init()
{
    m_grid = new CVideoWnd;
    m_grid->resize(800, 600);
    // Sets up 40 windows so that pane 36 exists for the round-robin test, even though the grid is
    // then told to show four.
    m_grid->setupWindows(0, 40, 5, false);
    m_grid->SetShowWndNum(4);
    m_grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_grid));
}

void TestDragRules::cleanup()
{
    delete m_grid;
    m_grid = nullptr;
}

// Leaves the button down, as in a real drag. The wait runs the event loop, which lets the hold
// time elapse, and ends as soon as the pane is armed; 30 seconds is only the upper bound.
void TestDragRules::holdToArm(QSubWidget* pane)
{
    testevents::press(pane, QPoint(20, 20));
    QVERIFY(pane->isHoldPending());
    QTRY_VERIFY_WITH_TIMEOUT(pane->isDragArmed(), 30000);
}

void TestDragRules::heldWindowDropsOntoAnother()
{
    QSignalSpy spy(m_grid, &CVideoWnd::sig_switchWindow);
    QSubWidget* source = paneOf(1);
    holdToArm(source);
    QVERIFY(paneOf(3)->acceptDropFrom(source));
    QCOMPARE(spy.count(), 1);
    // The signal carries the source window first and the target second, here 1 and 3.
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    QCOMPARE(spy.at(0).at(1).toInt(), 3);
    // Accepting the drop disarms the source, which is why the second drop below is refused.
    QVERIFY(!source->isDragArmed());
    // The same drag cannot be dropped twice.
    QVERIFY(!paneOf(2)->acceptDropFrom(source));
    QCOMPARE(spy.count(), 1);
}

void TestDragRules::dropWithoutHoldDoesNothing()
{
    QSignalSpy spy(m_grid, &CVideoWnd::sig_switchWindow);
    QSubWidget* source = paneOf(0);
    testevents::press(source, QPoint(20, 20));
    testevents::move(source, QPoint(25, 25), Qt::LeftButton); // a move ends the hold
    QVERIFY(!source->isHoldPending());
    QVERIFY(!paneOf(1)->acceptDropFrom(source));
    QCOMPARE(spy.count(), 0);
}

void TestDragRules::dropOntoItselfDoesNothing()
{
    QSignalSpy spy(m_grid, &CVideoWnd::sig_switchWindow);
    QSubWidget* source = paneOf(2);
    // Arming first makes sure the refusal is due to the target being the source, not to a missing
    // hold.
    holdToArm(source);
    QVERIFY(!source->acceptDropFrom(source));
    QCOMPARE(spy.count(), 0);
}

void TestDragRules::zoomedWindowCannotBeDragged()
{
    QSubWidget* source = paneOf(0);
    // One wheel step of 120 is enough to make the region less than whole, and the press that
    // follows must then start no hold.
    testevents::wheel(source, QPoint(10, 10), 120);
    QVERIFY(!source->displayRegion().isWhole());
    testevents::press(source, QPoint(20, 20));
    QVERIFY(!source->isHoldPending());
}

// The handler answers each region change at once with emitSetDisplayLevel for the same window,
// inside the wheel event. After two steps the region must be whole again, shown also by a press
// starting a hold.
void TestDragRules::zoomTheOwnerRefusedLeavesTheWindowWhole()
{
    // As the main window does for a window that is not the active one.
    connect(m_grid, &CVideoWnd::sig_setDisplayRegion, m_grid,
            [this](int window) { emit m_grid->emitSetDisplayLevel(window); });
    QSubWidget* source = paneOf(0);
    testevents::wheel(source, QPoint(10, 10), 120);
    testevents::wheel(source, QPoint(10, 10), 120);
    QVERIFY(source->displayRegion().isWhole());
    testevents::press(source, QPoint(20, 20));
    QVERIFY(source->isHoldPending());
    testevents::release(source, QPoint(20, 20));
}

// The same slot maximises on the first call and restores on the second, so the block is checked
// both going on and coming off.
void TestDragRules::maximisedWindowCannotBeDragged()
{
    QSubWidget* source = paneOf(0);
    m_grid->slot_dbWndClick(m_grid->getWndHandle(0)); // maximise
    QVERIFY(source->isDragBlocked());
    testevents::press(source, QPoint(20, 20));
    QVERIFY(!source->isHoldPending());
    // Ends the refused press, so the press after restoring starts with the button up.
    testevents::release(source, QPoint(20, 20));
    m_grid->slot_dbWndClick(m_grid->getWndHandle(0)); // restore
    QVERIFY(!source->isDragBlocked());
    testevents::press(source, QPoint(20, 20));
    QVERIFY(source->isHoldPending());
}

void TestDragRules::roundRobinWindowTakesNoDrop()
{
    QSignalSpy spy(m_grid, &CVideoWnd::sig_switchWindow);
    QSubWidget* source = paneOf(0);
    // The source is armed and is another pane, so only the target's number, 36, can cause the
    // refusal.
    holdToArm(source);
    QVERIFY(!paneOf(36)->acceptDropFrom(source));
    QCOMPARE(spy.count(), 0);
}

QTEST_MAIN(TestDragRules)
#include "tst_dragrules.moc"
