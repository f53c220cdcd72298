/*
 * Works out which windows play the main or the sub stream in a layout, and which range of windows
 * is decoded. planLayoutChange asks for each window's type through streamTypeAfterLayout, or takes
 * the table's default directly when a round robin was running. The functions keep no state; they
 * return a plan or a value for the caller to carry out.
 */
#include "core/LayoutRules.h"

#include <array>

namespace {

// Window indexes from 36 on get no main stream by default, whatever the count.
constexpr int kGridWindows = 36;

// Per window count, how many leading windows play the main stream; the rest play the
// sub stream. Every row of the two tables is of that shape.
struct MainStreamRow
{
    int count;
    int normalMainWindows;
    int lowConfigMainWindows;
};

// The order of the rows is the order layoutWindowCounts returns. A count without a row here gets
// the sub stream in all its windows.
constexpr std::array<MainStreamRow, 12> kMainStreamRows = {{
    {4, 4, 4},
    {6, 6, 1},
    {8, 8, 1},
    {9, 9, 0},
    {10, 2, 0},
    {13, 1, 0},
    {16, 0, 0},
    {22, 0, 0},
    {25, 0, 0},
    {27, 0, 0},
    {33, 0, 0},
    {36, 0, 0},
}};

bool playing(int type)
{
    return type == MainStream || type == SubStream;
}

} // namespace

QVector<int> layoutWindowCounts()
{
    QVector<int> counts;
    for (const MainStreamRow& row : kMainStreamRows)
        counts.append(row.count);
    return counts;
}

QVector<int> layoutMenuCounts()
{
    return {4, 6, 8, 9, 13, 16};
}

QVector<int> layoutMoreMenuCounts()
{
    return {22, 25, 27, 33, 36};
}

int defaultStreamType(int count, int index, bool lowConfigMode)
{
    if (index < 0 || index >= kGridWindows)
        return 0;
    // 49 and 64 windows have no row of their own and use the one for 36.
    const int rowCount = (count == 49 || count == 64) ? 36 : count;
    for (const MainStreamRow& row : kMainStreamRows) {
        // With 6 windows in low-config mode only index 0 gives 1; in normal mode indexes 0 to 5
        // do.
        if (row.count == rowCount)
            return index < (lowConfigMode ? row.lowConfigMainWindows : row.normalMainWindows) ? 1
                                                                                              : 0;
    }
    return 0;
}

int defaultStreamOf(int count, int index, bool lowConfigMode)
{
    return defaultStreamType(count, index, lowConfigMode) == 1 ? MainStream : SubStream;
}

int streamTypeAfterLayout(int current, int count, int index, bool lowConfigMode)
{
    // A window that plays neither stream keeps its type, so a change of layout does not start it.
    return playing(current) ? defaultStreamOf(count, index, lowConfigMode) : current;
}

int streamTypeAfterShowMode(int current, int count, int index, bool maximised, bool lowConfigMode)
{
    // Comes before the check of the current type: a maximised window gets the main stream whatever
    // it had.
    if (maximised)
        return MainStream;
    return streamTypeAfterLayout(current, count, index, lowConfigMode);
}

LayoutChange planLayoutChange(int count, const QVector<int>& currentTypes, bool roundRobinRunning,
                              bool lowConfigMode)
{
    LayoutChange change;
    change.shownCount = count;
    change.firstDecodeWnd = 0;
    change.lastDecodeWnd = count - 1;
    change.endsRoundRobin = roundRobinRunning;
    change.unlocksStreams = roundRobinRunning;
    for (int i = 0; i < count; ++i) {
        // A window beyond the end of the list counts as closed and stays closed, unless a round
        // robin was running: then each window gets its default.
        const int current = i < currentTypes.size() ? currentTypes.at(i) : int(ClosedStream);
        change.streamTypes.append(roundRobinRunning
                                      ? defaultStreamOf(count, i, lowConfigMode)
                                      : streamTypeAfterLayout(current, count, i, lowConfigMode));
    }
    return change;
}

RoundRobinStart planRoundRobinStart(int windows)
{
    RoundRobinStart start;
    // The count includes the windows before the first round-robin one. For 4 windows starting at
    // index f, it is f + 4 and the last decoded index is f + 3.
    start.shownCount = kRoundRobinFirstWindow + windows;
    start.firstDecodeWnd = kRoundRobinFirstWindow;
    start.lastDecodeWnd = kRoundRobinFirstWindow + windows - 1;
    for (int w = kRoundRobinFirstWindow; w < kRoundRobinFirstWindow + windows; ++w)
        start.lockedMainStreamWindows.append(w);
    return start;
}

bool decodeRangeOnShow(int robinMode, int shownCount, int* first, int* last)
{
    // Modes 1 and 4 decode that many windows from the first round-robin one, and mode 0 decodes
    // all that are shown. For other modes first and last are left unwritten, so the result has to
    // be checked before they are used.
    switch (robinMode) {
    case 0:
        *first = 0;
        *last = shownCount - 1;
        return true;
    case 1:
        *first = kRoundRobinFirstWindow;
        *last = kRoundRobinFirstWindow;
        return true;
    case 4:
        *first = kRoundRobinFirstWindow;
        *last = kRoundRobinFirstWindow + 3;
        return true;
    default:
        return false;
    }
}
