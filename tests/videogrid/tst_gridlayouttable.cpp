/*
 * Checks the grid's layout rules twice: first as plain data from gridCells and gridVisibility,
 * then on real windows in a CVideoWnd page. The data tests turn both sides into short strings and
 * compare those. The page test takes the same two functions as its reference, so it proves that
 * the page follows the table, while the data tests prove the table itself. A last test checks
 * which window counts the grid accepts and that a refused one leaves the previous count in place.
 */
#include "TestEvents.h"

#include "videogrid/CVideoWidget.h"
#include "videogrid/CVideoWindow.h"
#include "videogrid/CVideoWnd.h"
#include "videogrid/GridLayoutTable.h"

#include <QGridLayout>
#include <QtTest>

// QTest::addColumn and QFETCH carry values through QVariant, which needs the vector type declared
// as a metatype.
Q_DECLARE_METATYPE(QVector<GridCell>)

namespace {

GridCell cell(int i, int r, int c, int rs = 1, int cs = 1)
{
    // Order is window index, row, column, row span, column span. The spans default to one cell, so
    // the tables below spell them out just for enlarged windows.
    return GridCell{i, r, c, rs, cs};
}

// Windows first..last filling `row` on from column 0, `perRow` a row.
QVector<GridCell> run(int first, int last, int row, int perRow)
{
    QVector<GridCell> cells;
    // Counting starts at `first`, not at window 0. In run(2, 19, 3, 6) window 8 gets row 3 + 6 / 6
    // = 4 and column 6 % 6 = 0. A `last` below `first` gives an empty list.
    for (int i = first; i <= last; ++i)
        cells << cell(i, row + (i - first) / perRow, (i - first) % perRow);
    return cells;
}

QString describe(const QVector<GridCell>& cells)
{
    // Window 0 in row 1, column 0, one row high and four columns wide reads "0:1,0 1x4". The text
    // keeps the order of the cells, so a correct layout listed in another order still fails the
    // comparison.
    QStringList parts;
    for (const GridCell& c : cells)
        parts << QStringLiteral("%1:%2,%3 %4x%5")
                     .arg(c.index)
                     .arg(c.row)
                     .arg(c.column)
                     .arg(c.rowSpan)
                     .arg(c.columnSpan);
    return parts.join(QLatin1String("; "));
}

// "S" show, "H" hide, "K" keep, one letter per window of the page's list.
QString describe(const QVector<WindowVisibility>& v)
{
    // The length of the text equals the length of the list, so a comparison also catches a result
    // with too many or too few entries.
    QString s;
    for (WindowVisibility x : v)
        s += x == WindowVisibility::Show ? 'S' : x == WindowVisibility::Hide ? 'H' : 'K';
    return s;
}

QString repeat(char c, int n)
{
    return QString(n, QLatin1Char(c));
}

} // namespace

class TestGridLayoutTable : public QObject
{
    Q_OBJECT
private slots:
    void cells_data();
    void cells();
    void visibility_data();
    void visibility();
    void pageLaysOutWindows_data();
    void pageLaysOutWindows();
    void gridAcceptsOrRefusesCounts_data();
    void gridAcceptsOrRefusesCounts();
};

void TestGridLayoutTable::cells_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<GridCell>>("expected");

    QTest::newRow("0: nothing") << 0 << QVector<GridCell>{};
    QTest::newRow("1: 1x1") << 1 << QVector<GridCell>{cell(0, 0, 0)};
    QTest::newRow("4: 2x2") << 4
                            << QVector<GridCell>{cell(0, 0, 0), cell(1, 0, 1), cell(2, 1, 0),
                                                 cell(3, 1, 1)};
    // Window 0 comes last here because it sits in the bottom row, and the expected order is part
    // of the comparison.
    QTest::newRow("5: four over one wide")
        << 5
        << QVector<GridCell>{cell(1, 0, 0), cell(2, 0, 1), cell(3, 0, 2), cell(4, 0, 3),
                             cell(0, 1, 0, 1, 4)};
    // The 2x2 window leaves an L of five cells in a 3x3 grid: two to its right and three beneath
    // it.
    QTest::newRow("6: one 2x2 and five")
        << 6 << QVector<GridCell>{cell(0, 0, 0, 2, 2), cell(1, 0, 2), cell(2, 1, 2),
                                  cell(3, 2, 0),       cell(4, 2, 1), cell(5, 2, 2)};
    // Seven windows in two columns end at row 3, column 0, with the cell beside the last one left
    // empty.
    QTest::newRow("7: two columns, four rows") << 7 << run(0, 6, 0, 2);
    QTest::newRow("8: one 3x3 and seven")
        << 8 << QVector<GridCell>{cell(0, 0, 0, 3, 3), cell(1, 0, 3), cell(2, 1, 3), cell(3, 2, 3),
                                  cell(4, 3, 0),       cell(5, 3, 1), cell(6, 3, 2), cell(7, 3, 3)};
    QTest::newRow("9: 3x3") << 9 << run(0, 8, 0, 3);
    QTest::newRow("10: three columns") << 10 << run(0, 9, 0, 3);
    // Window 0 covers rows 1 and 2 of columns 1 and 2. The other twelve fill the border of the 4x4
    // grid, numbered row by row.
    QTest::newRow("13: centre 2x2 ringed")
        << 13
        << QVector<GridCell>{cell(0, 1, 1, 2, 2), cell(1, 0, 0), cell(2, 0, 1),  cell(3, 0, 2),
                             cell(4, 0, 3),       cell(5, 1, 0), cell(6, 1, 3),  cell(7, 2, 0),
                             cell(8, 2, 3),       cell(9, 3, 0), cell(10, 3, 1), cell(11, 3, 2),
                             cell(12, 3, 3)};
    QTest::newRow("16: 4x4") << 16 << run(0, 15, 0, 4);
    // Two 3x3 windows fill six columns, and windows 2..19 follow as three rows of six from row 3.
    QTest::newRow("20: two 3x3 over eighteen")
        << 20 << (QVector<GridCell>{cell(0, 0, 0, 3, 3), cell(1, 0, 3, 3, 3)} + run(2, 19, 3, 6));
    // The large window takes two of five columns, so six small ones fit beside it in rows 0 and 1.
    // The remaining fifteen make rows 2 to 4.
    QTest::newRow("22: one 2x2, six, fifteen")
        << 22
        << (QVector<GridCell>{cell(0, 0, 0, 2, 2), cell(1, 0, 2), cell(2, 0, 3), cell(3, 0, 4),
                              cell(4, 1, 2), cell(5, 1, 3), cell(6, 1, 4)} +
            run(7, 21, 2, 5));
    QTest::newRow("25: 5x5") << 25 << run(0, 24, 0, 5);
    QTest::newRow("27: one 2x2, eight, eighteen")
        << 27
        << (QVector<GridCell>{cell(0, 0, 0, 2, 2), cell(1, 0, 2), cell(2, 0, 3), cell(3, 0, 4),
                              cell(4, 0, 5), cell(5, 1, 2), cell(6, 1, 3), cell(7, 1, 4),
                              cell(8, 1, 5)} +
            run(9, 26, 2, 6));
    // Windows 1..12 fill the two rows above the centre and 21..32 the two below. Windows 13..20
    // stand two on each side of it in rows 2 and 3.
    QTest::newRow("33: centre 2x2 in 6x6")
        << 33
        << (QVector<GridCell>{cell(0, 2, 2, 2, 2)} + run(1, 12, 0, 6) +
            QVector<GridCell>{cell(13, 2, 0), cell(14, 2, 1), cell(15, 2, 4), cell(16, 2, 5),
                              cell(17, 3, 0), cell(18, 3, 1), cell(19, 3, 4), cell(20, 3, 5)} +
            run(21, 32, 4, 6));
    QTest::newRow("36: 6x6") << 36 << run(0, 35, 0, 6);
    // From here the count includes the 36 grid windows, and only those after them are laid out: 37
    // - 36 = 1 window, with index 36.
    QTest::newRow("37: round robin of one") << 37 << QVector<GridCell>{cell(36, 0, 0)};
    QTest::newRow("40: round robin of four") << 40 << run(36, 39, 0, 2);
    // 45 - 36 = 9 windows, which fall into three columns as a plain 9 does, but with indices
    // 36..44.
    QTest::newRow("45: round robin of nine") << 45 << run(36, 44, 0, 3);
    // A count above 36 doesn't by itself select the round-robin windows: 49 lays out 0..48 as a
    // 7x7 square.
    QTest::newRow("49: square rule beyond the tables") << 49 << run(0, 48, 0, 7);
}

void TestGridLayoutTable::cells()
{
    QFETCH(int, count);
    QFETCH(QVector<GridCell>, expected);
    // Comparing text instead of vectors lets a failure print the two layouts in readable form.
    QCOMPARE(describe(gridCells(count)), describe(expected));
}

void TestGridLayoutTable::visibility_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("listSize");
    QTest::addColumn<bool>("robin");
    QTest::addColumn<QString>("expected");

    // Without round robin the first `count` windows are shown and the rest of the list is hidden.
    QTest::newRow("4 of 40, no robin") << 4 << 40 << false << repeat('S', 4) + repeat('H', 36);
    QTest::newRow("36 of 40, no robin") << 36 << 40 << false << repeat('S', 36) + repeat('H', 4);
    QTest::newRow("1 of 40, no robin") << 1 << 40 << false << repeat('S', 1) + repeat('H', 39);
    // With round robin the first 36 windows are hidden and those from 36 up to the count are
    // shown.
    QTest::newRow("40 of 40, robin: 36..39")
        << 40 << 40 << true << repeat('H', 36) + repeat('S', 4);
    // Windows 37..39 lie beyond the count, so they are hidden along with the first 36.
    QTest::newRow("37 of 40, robin: 36 only")
        << 37 << 40 << true << repeat('H', 36) + QStringLiteral("SHHH");
    QTest::newRow("45 of 45, robin: 36..44")
        << 45 << 45 << true << repeat('H', 36) + repeat('S', 9);
    // Above 36 without round robin, or at 16 with it, the expected answer is to leave the windows'
    // visibility as it is.
    QTest::newRow("40 of 40, no robin: kept") << 40 << 40 << false << repeat('K', 40);
    QTest::newRow("16 of 40, robin: kept") << 16 << 40 << true << repeat('K', 40);
    // The answer has one entry per listed window, so a count of 4 over a list of 2 must not run
    // past its end.
    QTest::newRow("4 of 2: short list") << 4 << 2 << false << QStringLiteral("SS");
}

void TestGridLayoutTable::visibility()
{
    QFETCH(int, count);
    QFETCH(int, listSize);
    QFETCH(bool, robin);
    QFETCH(QString, expected);
    QCOMPARE(describe(gridVisibility(count, listSize, robin)), expected);
}

// The page puts real windows where the table says and hides the rest.
void TestGridLayoutTable::pageLaysOutWindows_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("robin");
    QTest::newRow("4, no robin") << 4 << false;
    QTest::newRow("13, no robin") << 13 << false;
    QTest::newRow("33, no robin") << 33 << false;
    QTest::newRow("40, robin") << 40 << true;
    QTest::newRow("37, robin") << 37 << true;
}

void TestGridLayoutTable::pageLaysOutWindows()
{
    QFETCH(int, count);
    QFETCH(bool, robin);
    CVideoWnd grid;
    grid.resize(800, 600);
    grid.setupWindows(0, 40, 5, false);
    grid.show();
    // The count is set after show(), because isVisible() further down is true just for widgets
    // whose parents are visible too.
    grid.SetShowWndNum(count, robin);
    CVideoWindow* page = grid.pageAt(0);
    QVERIFY(page);
    QCOMPARE(page->windowCount(), 40);

    const QVector<GridCell> cells = gridCells(count);
    // The list size of 40 must match the setupWindows call, since both vectors are indexed by the
    // same window numbers.
    const QVector<WindowVisibility> visible = gridVisibility(count, 40, robin);
    for (const GridCell& c : cells) {
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        // indexOf gives -1 for a widget that isn't in the layout. That is checked first, because
        // getItemPosition needs a valid item index.
        const int item = page->gridLayout()->indexOf(page->windows().at(c.index));
        QVERIFY2(item >= 0, qPrintable(QStringLiteral("window %1 not laid out").arg(c.index)));
        page->gridLayout()->getItemPosition(item, &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(row, c.row);
        QCOMPARE(column, c.column);
        QCOMPARE(rowSpan, c.rowSpan);
        QCOMPARE(columnSpan, c.columnSpan);
    }
    // Together with the loop above, an equal count shows that no window from an earlier
    // arrangement is still in the layout.
    QCOMPARE(page->gridLayout()->count(), cells.size());
    // The chosen rows give Show or Hide for each window. A row that yields Keep would not fit this
    // two-way comparison.
    for (int i = 0; i < 40; ++i)
        QCOMPARE(page->windows().at(i)->isVisible(), visible.at(i) == WindowVisibility::Show);
}

void TestGridLayoutTable::gridAcceptsOrRefusesCounts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expectedShown");
    QTest::newRow("6 accepted") << 6 << 6;
    QTest::newRow("36 accepted") << 36 << 36;
    QTest::newRow("40 accepted") << 40 << 40;
    // 45 is below the limit of 160 but above the 40 windows that exist, so the two refusals are
    // tested separately.
    QTest::newRow("45 refused: beyond the 40 windows") << 45 << 4;
    QTest::newRow("161 refused: above 160") << 161 << 4;
    QTest::newRow("-1 refused") << -1 << 4;
}

void TestGridLayoutTable::gridAcceptsOrRefusesCounts()
{
    QFETCH(int, count);
    QFETCH(int, expectedShown);
    CVideoWnd grid;
    grid.setupWindows(0, 40, 5, false);
    // A known count of 4 is set first, and a refused call must leave exactly that. This is why the
    // refused rows expect 4.
    grid.SetShowWndNum(4);
    grid.SetShowWndNum(count);
    QCOMPARE(grid.pageAt(0)->shownCount(), expectedShown);
    // Whether the count is accepted or refused, changing it neither creates nor drops windows.
    QCOMPARE(grid.createdWndCount(), 40);
    QCOMPARE(grid.assignedWndCount(), 40);
}

QTEST_MAIN(TestGridLayoutTable)
#include "tst_gridlayouttable.moc"
