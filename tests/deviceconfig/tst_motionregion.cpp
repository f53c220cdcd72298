// The motion region editor: cell geometry, hit test and drag rule as tables,
// then the dialog driven with real mouse events (press, drag, double click,
// Select All, OK, Cancel) and the masks it hands back.
#include "deviceconfig/alarm/CAreaSelect.h"
#include "deviceconfig/alarm/MotionRegionMath.h"

#include <QTest>
#include <QToolButton>

using namespace motionregion;

// Checks the motion region editor at three levels. Tables feed fixed numbers to cellRect and
// hitTest; the region tests pass masks through a dialog with setRegion, show, OK and getRegion;
// the mouse tests send events to the dialog's area and read its cells back. A region is one 32-bit
// mask per row, with bit c for column c. The grid is built from the region when the dialog is
// shown, so setRegion has to come before show. Tests that need a dialog build their own and share
// no state.
class TstMotionRegion : public QObject
{
    Q_OBJECT
private slots:
    void cellRects_data();
    void cellRects();
    void hits_data();
    void hits();
    void clampedCounts_data();
    void clampedCounts();
    void okKeepsBitsAndRowsPastTheRegion();
    void selectAllThenOk();
    void pressToggles();
    void doubleClickLeavesCell();
    void smallDragOnlyToggles();
    void dragSelectsThenClears();
    void dragAlongRowClears();
    void cancelKeepsRegion();
    void zeroRowsChangesNothing();
    void regionItCannotHoldShowsNoGrid_data();
    void regionItCannotHoldShowsNoGrid();

private:
    // A shown editor over a 22 x 18 region; cell (r, c)'s centre.
    struct Editor
    {
        CAreaSelect dialog{nullptr};
        Masks masks{};
        Editor(int rows = 18, int columns = 22)
        {
            // The masks are zero, so the cells that are on are those a test switches on itself.
            // Showing builds the grid, and centre() reads its counts from that grid.
            dialog.setRegion(rows, columns, masks.data());
            dialog.show();
        }
        CMotionDetectArea* area() { return dialog.area(); }
        QPoint centre(int r, int c)
        {
            // Takes the area to be 470 x 270, as the tables do. Cell (4, 4) is QRect(84, 60, 21,
            // 15), so its centre is (94, 67).
            return cellRect(470, 270, area()->rows(), area()->columns(), r, c).center();
        }
        Masks ok()
        {
            dialog.findChild<QToolButton*>("toolButtonOK")->click();
            Masks out{};
            dialog.getRegion(out.data());
            return out;
        }
    };
};

void TstMotionRegion::cellRects_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("c");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("22x18 first cell 21x15") << 18 << 22 << 0 << 0 << QRect(0, 0, 21, 15);
    // 470 / 22 gives 21 whole pixels: the first 21 columns take 441 and the last one gets the
    // remaining 29.
    QTest::newRow("22x18 last column 29 wide") << 18 << 22 << 0 << 21 << QRect(441, 0, 29, 15);
    QTest::newRow("16x12 first cell 29x22") << 12 << 16 << 0 << 0 << QRect(0, 0, 29, 22);
    // Both directions leave a rest here: 470 - 15 * 29 = 35 and 270 - 11 * 22 = 28.
    QTest::newRow("16x12 last cell 35x28") << 12 << 16 << 11 << 15 << QRect(435, 242, 35, 28);
}

void TstMotionRegion::cellRects()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, r);
    QFETCH(int, c);
    QFETCH(QRect, rect);
    QCOMPARE(cellRect(470, 270, rows, columns, r, c), rect);
}

void TstMotionRegion::hits_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // 22 x 18 on 470 x 270: cells 21 x 15.
    QTest::newRow("origin") << QPoint(0, 0) << 0 << 0;
    // A cell owns its far boundary: column 0 takes x 0 to 21 and column 1 starts at 22; row 0
    // takes y 0 to 15.
    QTest::newRow("boundary belongs to the upper-left cell") << QPoint(21, 15) << 0 << 0;
    QTest::newRow("one past the boundary") << QPoint(22, 16) << 1 << 1;
    QTest::newRow("far edges: the last cell") << QPoint(470, 270) << 17 << 21;
    // Column 21 runs on to x 470. Dividing by the width 21 alone can give 22 near that edge, so
    // the column has to stop at the last one.
    QTest::newRow("inside the wider last column") << QPoint(460, 100) << 6 << 21;
    QTest::newRow("left of the editor: none") << QPoint(-1, 10) << -1 << -1;
    QTest::newRow("below the editor: none") << QPoint(10, 271) << -1 << -1;
}

void TstMotionRegion::hits()
{
    QFETCH(QPoint, point);
    QFETCH(int, row);
    QFETCH(int, column);
    const Cell cell = hitTest(470, 270, 18, 22, point);
    QCOMPARE(cell.row, row);
    QCOMPARE(cell.column, column);
}

void TstMotionRegion::clampedCounts_data()
{
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<qint64>("columns");
    QTest::addColumn<int>("keptRows");
    QTest::addColumn<int>("keptColumns");
    QTest::newRow("18 x 22") << qint64(18) << qint64(22) << 18 << 22;
    QTest::newRow("32 x 32") << qint64(32) << qint64(32) << 32 << 32;
    // One count out of range makes both 0, so no part of such a region is shown.
    QTest::newRow("36 rows: none") << qint64(36) << qint64(22) << 0 << 0;
    QTest::newRow("-1 rows: none") << qint64(-1) << qint64(22) << 0 << 0;
    QTest::newRow("70000 columns: none") << qint64(18) << qint64(70000) << 0 << 0;
}

void TstMotionRegion::clampedCounts()
{
    QFETCH(qint64, rows);
    QFETCH(qint64, columns);
    QFETCH(int, keptRows);
    QFETCH(int, keptColumns);
    Masks in;
    // The multiplier is odd, so the 32 masks all differ, and a row stored in another row's place
    // would show.
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = 0x9E3779B9u * uint32_t(i + 1);
    CAreaSelect dialog(nullptr);
    dialog.setRegion(rows, columns, in.data());
    QCOMPARE(dialog.regionSize().rows, keptRows);
    QCOMPARE(dialog.regionSize().columns, keptColumns);
    dialog.show();
    dialog.onbtnOK();
    Masks out{};
    dialog.getRegion(out.data());
    // The grid round-trips every bit it shows; the rest stays as received.
    QCOMPARE(out, in);
}

void TstMotionRegion::okKeepsBitsAndRowsPastTheRegion()
{
    Masks in{};
    in[0] = 0xFFFFFFFFu;
    in[20] = 0x12345678u;
    CAreaSelect dialog(nullptr);
    dialog.setRegion(18, 22, in.data());
    dialog.show();
    // Clears bit 0 of a full mask. OK may change the bits of the 22 columns shown and nothing
    // above them; row 20 lies past the 18 rows and must come back whole.
    dialog.area()->setCell(0, 0, false);
    dialog.onbtnOK();
    Masks out{};
    dialog.getRegion(out.data());
    QCOMPARE(out[0], 0xFFFFFFFEu); // bits 22..31 as received
    QCOMPARE(out[20], 0x12345678u);
}

void TstMotionRegion::selectAllThenOk()
{
    Editor e;
    e.dialog.findChild<QToolButton*>("toolButtonSelectAll")->click();
    const Masks out = e.ok();
    // 22 columns are bits 0 to 21, and 2^22 - 1 = 4194303.
    for (int r = 0; r < 32; ++r)
        QCOMPARE(out[size_t(r)], r < 18 ? 4194303u : 0u);
}

void TstMotionRegion::pressToggles()
{
    Editor e;
    e.area()->setCell(3, 4, true);
    QTest::mouseClick(e.area(), Qt::LeftButton, {}, e.centre(3, 4));
    QVERIFY(!e.area()->cell(3, 4));
}

void TstMotionRegion::doubleClickLeavesCell()
{
    Editor e;
    e.area()->setCell(2, 2, true);
    // A double click arrives as a click, then a double-click event (a press):
    // two toggles.
    QTest::mouseClick(e.area(), Qt::LeftButton, {}, e.centre(2, 2));
    QTest::mouseDClick(e.area(), Qt::LeftButton, {}, e.centre(2, 2));
    QVERIFY(e.area()->cell(2, 2));
}

void TstMotionRegion::smallDragOnlyToggles()
{
    Editor e;
    const QPoint p = e.centre(4, 4);
    QTest::mousePress(e.area(), Qt::LeftButton, {}, p);
    // Built by hand so that it carries the held left button. The centre (94, 67) moves to (104,
    // 75), which still belongs to cell (4, 4): column 4 ends at x 105 and row 4 at y 75. So the
    // toggle made by the press stands.
    QMouseEvent move(QEvent::MouseMove, p + QPoint(10, 8), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(e.area(), &move);
    QTest::mouseRelease(e.area(), Qt::LeftButton, {}, p + QPoint(10, 8));
    QVERIFY(e.area()->cell(4, 4));
    QVERIFY(!e.area()->cell(4, 5));
    QVERIFY(!e.area()->cell(5, 4));
}

void TstMotionRegion::dragSelectsThenClears()
{
    Editor e;
    e.area()->setCell(2, 2, true); // selected before: the drag selects it all the same
    QTest::mousePress(e.area(), Qt::LeftButton, {}, e.centre(2, 2));
    auto drag = [&](int r, int c) {
        QMouseEvent move(QEvent::MouseMove, e.centre(r, c), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(e.area(), &move);
    };
    // The press has just switched (2, 2) off. Moving down and right selects the whole rectangle
    // from the pressed cell to the pointer, so that cell is on again.
    drag(5, 6);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            QCOMPARE(e.area()->cell(r, c), r >= 2 && r <= 5 && c >= 2 && c <= 6);
    // Still the same press, with the pointer now above and left of it: the rectangle (1, 1) to (2,
    // 2) is cleared. The cells selected by the earlier move stay, apart from (2, 2), because a
    // move does not undo the one before.
    drag(1, 1);
    QTest::mouseRelease(e.area(), Qt::LeftButton, {}, e.centre(1, 1));
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const bool cleared = r >= 1 && r <= 2 && c >= 1 && c <= 2;
            const bool earlier = r >= 2 && r <= 5 && c >= 2 && c <= 6;
            QCOMPARE(e.area()->cell(r, c), earlier && !cleared);
        }
}

void TstMotionRegion::dragAlongRowClears()
{
    Editor e;
    for (int c = 0; c < 10; ++c)
        e.area()->setCell(3, c, true);
    QTest::mousePress(e.area(), Qt::LeftButton, {}, e.centre(3, 2));
    // The pointer goes right but stays in row 3. Without a step down the drag clears, here columns
    // 2 to 7.
    QMouseEvent move(QEvent::MouseMove, e.centre(3, 7), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(e.area(), &move);
    for (int c = 0; c < 10; ++c)
        QCOMPARE(e.area()->cell(3, c), c < 2 || c > 7);
}

void TstMotionRegion::cancelKeepsRegion()
{
    Masks in{};
    in[1] = 0x5u;
    CAreaSelect dialog(nullptr);
    dialog.setRegion(18, 22, in.data());
    dialog.show();
    // Select All changes the grid, not the region, and Cancel drops that change. Mask 0x5 means
    // columns 0 and 2 of row 1, so cell (0, 0) would be on after the second show if the cancelled
    // grid had survived.
    dialog.findChild<QToolButton*>("toolButtonSelectAll")->click();
    dialog.findChild<QToolButton*>("toolButtonCancel")->click();
    Masks out{};
    dialog.getRegion(out.data());
    QCOMPARE(out, in);
    dialog.show(); // the grid is rebuilt from the region
    QVERIFY(dialog.area()->cell(1, 0));
    QVERIFY(!dialog.area()->cell(1, 1));
    QVERIFY(!dialog.area()->cell(0, 0));
}

void TstMotionRegion::zeroRowsChangesNothing()
{
    Masks in{};
    in[0] = 0xABCDu;
    CAreaSelect dialog(nullptr);
    dialog.setRegion(0, 0, in.data());
    dialog.show();
    // There are no cells to go over, so OK has to hand back 0xABCD and not a zeroed row.
    dialog.onSelectAll();
    dialog.onbtnOK();
    Masks out{};
    dialog.getRegion(out.data());
    QCOMPARE(out, in);
}

void TstMotionRegion::regionItCannotHoldShowsNoGrid_data()
{
    // What the motion page hands the editor after an 18 x 22 region.
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<qint64>("columns");
    QTest::newRow("36 x 22: more rows than the masks") << qint64(36) << qint64(22);
    QTest::newRow("regionValid 0: 0 x 0") << qint64(0) << qint64(0);
}

void TstMotionRegion::regionItCannotHoldShowsNoGrid()
{
    QFETCH(qint64, rows);
    QFETCH(qint64, columns);
    Masks in{};
    in[0] = 0x3u;
    in[4] = 0x20u;
    CAreaSelect dialog(nullptr);
    dialog.setRegion(18, 22, in.data());
    dialog.show();
    // The first show leaves a real 18 x 22 grid in the area. The next region must replace it with
    // an empty one, or Select All and OK would write its cells into the masks.
    dialog.hide();
    dialog.setRegion(rows, columns, in.data());
    dialog.show();
    // Not the previous grid with its cells: nothing to click.
    QCOMPARE(dialog.area()->rows(), 0);
    QCOMPARE(dialog.area()->columns(), 0);
    dialog.onSelectAll();
    dialog.onbtnOK();
    Masks out{};
    dialog.getRegion(out.data());
    QCOMPARE(out, in);
}

QTEST_MAIN(TstMotionRegion)
#include "tst_motionregion.moc"
