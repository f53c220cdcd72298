// The live grid's stream defaults and what layout choices, maximise/restore and round
// robin do to the windows' stream types.
#include "core/LayoutRules.h"

#include <QtTest>

// Checks the layout rules as plain functions, with no window or device behind them: numbers and
// stream lists go in, and the planned stream types, shown counts and decode ranges come out. Qt
// Test runs each slot ending in _data first and then calls the slot of the same name once per row,
// so column names and types must match what QFETCH and QTEST ask for. The tests share no state and
// may run in any order. Two numberings meet here: defaultStreamType answers 1 for a main-stream
// window, while the stream types in the maximise/restore rows use 0 for main, 1 for sub and 2 for
// closed.
class LayoutRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void defaultStreamTable_data();
    void defaultStreamTable();
    void layoutChange_data();
    void layoutChange();
    void showMode_data();
    void showMode();
    void roundRobinStart_data();
    void roundRobinStart();
    void decodeRangeOnShow_data();
    void decodeRangeOnShow();
    void menuOffersEveryCountButTen();
};

// Main-stream windows of each layout: the windows 0..n-1 get 1, all others 0.
void LayoutRulesTest::defaultStreamTable_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("lowConfig");
    QTest::addColumn<int>("mainWindows"); // windows 0..mainWindows-1 play the main stream

    // Each entry is a window count, then the number of main-stream windows in the normal and in
    // the low configuration. {6, {6, 1}} means all six windows play main normally, but only window
    // 0 does in the low configuration.
    const QList<QPair<int, QPair<int, int>>> rows = {
        {4, {4, 4}},  {6, {6, 1}},  {8, {8, 1}},  {9, {9, 0}},  {10, {2, 0}}, {13, {1, 0}},
        {16, {0, 0}}, {22, {0, 0}}, {25, {0, 0}}, {27, {0, 0}}, {33, {0, 0}}, {36, {0, 0}},
        {49, {0, 0}}, {64, {0, 0}}, {5, {0, 0}},  {0, {0, 0}},  {37, {0, 0}},
    };
    for (const auto& row : rows) {
        QTest::addRow("%d windows, normal", row.first) << row.first << false << row.second.first;
        QTest::addRow("%d windows, low configuration", row.first)
            << row.first << true << row.second.second;
    }
}

void LayoutRulesTest::defaultStreamTable()
{
    QFETCH(int, count);
    QFETCH(bool, lowConfig);
    QFETCH(int, mainWindows);
    // The range runs past both ends on purpose: -1, 36 and 37 must yield 0 for every count, as
    // must indexes at or beyond the count itself.
    for (int i = -1; i <= 37; ++i) {
        const int expected = (i >= 0 && i < mainWindows) ? 1 : 0;
        // A failed check leaves the function at once, so the message names the window the loop had
        // reached.
        QVERIFY2(defaultStreamType(count, i, lowConfig) == expected,
                 qPrintable(QStringLiteral("window %1").arg(i)));
        // The stream-type form is compared only for windows 0 to 35; round robin windows start at
        // 36.
        if (i >= 0 && i < 36)
            QCOMPARE(defaultStreamOf(count, i, lowConfig),
                     expected ? int(MainStream) : int(SubStream));
    }
}

void LayoutRulesTest::layoutChange_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<int>>("current");
    QTest::addColumn<bool>("roundRobin");
    QTest::addColumn<bool>("lowConfig");
    QTest::addColumn<QVector<int>>("expected");

    // Short names keep the lists readable. In the rows below, parentheses fill a vector, so
    // QVector<int>(13, S) is thirteen sub streams, while braces list the elements one by one.
    const int M = MainStream, S = SubStream, C = ClosedStream;
    QTest::newRow("4 windows: playing windows get the main stream, closed stays closed")
        << 4 << QVector<int>{S, M, C, S} << false << false << QVector<int>{M, M, C, M};
    QTest::newRow("13 windows normal: window 0 main, the rest sub")
        << 13 << QVector<int>(13, S) << false << false << (QVector<int>{M} + QVector<int>(12, S));
    QTest::newRow("13 windows low configuration: all sub")
        << 13 << QVector<int>(13, M) << false << true << QVector<int>(13, S);
    QTest::newRow("16 windows: closed windows stay closed among sub streams")
        << 16 << (QVector<int>{C, M} + QVector<int>(14, M)) << false << false
        << (QVector<int>{C, S} + QVector<int>(14, S));
    // Outside round robin a closed window stays closed; here the flag overrides that, so the
    // current types no longer matter. Six windows in the normal configuration all default to main,
    // hence six times M.
    QTest::newRow("ending round robin reopens every window with its default")
        << 6 << QVector<int>{C, C, S, M, C, S} << true << false << QVector<int>(6, M);
    QTest::newRow("ending round robin, low configuration")
        << 6 << QVector<int>(6, C) << true << true << (QVector<int>{M} + QVector<int>(5, S));
    // The list has one entry for four windows. Window 0 moves from sub to main, and the three
    // without an entry come back closed, so the result still has one element per window.
    QTest::newRow("unknown windows count as closed")
        << 4 << QVector<int>{S} << false << false << QVector<int>{M, C, C, C};
}

void LayoutRulesTest::layoutChange()
{
    QFETCH(int, count);
    QFETCH(QVector<int>, current);
    QFETCH(bool, roundRobin);
    QFETCH(bool, lowConfig);
    const LayoutChange change = planLayoutChange(count, current, roundRobin, lowConfig);
    QTEST(change.streamTypes, "expected");
    QCOMPARE(change.shownCount, count);
    // After a layout change the decode range covers the grid from window 0, for example 0 to 12
    // with 13 windows, even when round robin was running before.
    QCOMPARE(change.firstDecodeWnd, 0);
    QCOMPARE(change.lastDecodeWnd, count - 1);
    QCOMPARE(change.endsRoundRobin, roundRobin);
    QCOMPARE(change.unlocksStreams, roundRobin);
}

void LayoutRulesTest::showMode_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<bool>("lowConfig");
    QTest::addColumn<int>("expected");

    QTest::newRow("maximise in 16 windows: main stream") << 1 << 16 << 5 << true << false << 0;
    QTest::newRow("maximise a closed window opens the main stream")
        << 2 << 16 << 5 << true << false << 0;
    QTest::newRow("restore in 16 windows: sub stream again") << 0 << 16 << 5 << false << false << 1;
    QTest::newRow("restore in 4 windows keeps the main stream")
        << 0 << 4 << 2 << false << false << 0;
    // Restoring goes back to the layout's default, not to the stream played before maximising.
    // Four windows default to main even in the low configuration, so window 3 keeps 0; with six
    // windows only window 0 does, so window 1 drops to 1.
    QTest::newRow("restore in 4 windows, low configuration keeps main")
        << 0 << 4 << 3 << false << true << 0;
    QTest::newRow("restore in 6 windows, low configuration: window 1 sub")
        << 0 << 6 << 1 << false << true << 1;
    QTest::newRow("restore a closed window leaves it closed")
        << 2 << 16 << 5 << false << false << 2;
}

void LayoutRulesTest::showMode()
{
    QFETCH(int, current);
    QFETCH(int, count);
    QFETCH(int, index);
    QFETCH(bool, maximised);
    QFETCH(bool, lowConfig);
    QTEST(streamTypeAfterShowMode(current, count, index, maximised, lowConfig), "expected");
}

void LayoutRulesTest::roundRobinStart_data()
{
    QTest::addColumn<int>("windows");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("last");
    QTest::addColumn<QVector<int>>("locked");

    // Round robin windows are numbered from 36, so n of them give a shown count of 36 + n and a
    // last window of 35 + n: four windows give 40 and 39, with 36 to 39 locked.
    QTest::newRow("one window") << 1 << 37 << 36 << QVector<int>{36};
    QTest::newRow("four windows") << 4 << 40 << 39 << QVector<int>{36, 37, 38, 39};
    QTest::newRow("nine windows") << 9 << 45 << 44
                                  << QVector<int>{36, 37, 38, 39, 40, 41, 42, 43, 44};
}

void LayoutRulesTest::roundRobinStart()
{
    QFETCH(int, windows);
    const RoundRobinStart start = planRoundRobinStart(windows);
    QTEST(start.shownCount, "shown");
    QCOMPARE(start.firstDecodeWnd, 36);
    QTEST(start.lastDecodeWnd, "last");
    QTEST(start.lockedMainStreamWindows, "locked");
}

void LayoutRulesTest::decodeRangeOnShow_data()
{
    QTest::addColumn<int>("robinMode");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    QTest::newRow("no round robin: the layout's windows") << 0 << 9 << true << 0 << 8;
    QTest::newRow("round robin over one") << 1 << 37 << true << 36 << 36;
    QTest::newRow("round robin over four") << 4 << 40 << true << 36 << 39;
    // The function returns false here and must leave both outputs alone, so the row expects the -7
    // that the test puts in beforehand.
    QTest::newRow("round robin over nine: unchanged") << 9 << 45 << false << -7 << -7;
}

void LayoutRulesTest::decodeRangeOnShow()
{
    QFETCH(int, robinMode);
    QFETCH(int, shown);
    int first = -7, last = -7;
    // The leading :: is required: inside this slot the plain name finds the slot itself, which
    // hides the free function. The call must also come before the two checks below, since it fills
    // first and last.
    QTEST(::decodeRangeOnShow(robinMode, shown, &first, &last), "changes");
    QTEST(first, "first");
    QTEST(last, "last");
}

void LayoutRulesTest::menuOffersEveryCountButTen()
{
    // Vector comparison is order-sensitive, so the first menu followed by the second must list the
    // counts in the same sequence as layoutWindowCounts, without duplicates of their own.
    QVector<int> offered = layoutMenuCounts() + layoutMoreMenuCounts();
    QVector<int> expected = layoutWindowCounts();
    expected.removeAll(10);
    QCOMPARE(offered, expected);
}

QTEST_GUILESS_MAIN(LayoutRulesTest)
#include "tst_layoutrules.moc"
