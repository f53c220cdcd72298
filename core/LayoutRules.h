#pragma once

#include <QVector>

// The arithmetic of the live grid's layouts: which stream each window plays by default,
// what a layout choice, a maximise/restore and round robin do to the windows' stream
// types, and which windows decode. Plain functions: the main window asks them and
// carries out the answer on the grid and the device library.

// Round robin plays in the windows from 36 on (36 to 39 at most for four windows).
constexpr int kRoundRobinFirstWindow = 36;

// Stream types of a play window (the library's values).
enum StreamType { MainStream = 0, SubStream = 1, ClosedStream = 2 };

// The window counts the layouts know, in their table order.
QVector<int> layoutWindowCounts(); // 4, 6, 8, 9, 10, 13, 16, 22, 25, 27, 33, 36
// What the layout menu offers directly (4, 6, 8, 9, 13, 16) and under "More"
// (22, 25, 27, 33, 36); 10 is never offered.
QVector<int> layoutMenuCounts();
QVector<int> layoutMoreMenuCounts();

// 1 when window `index` of a layout of `count` windows plays the main stream by
// default, else 0. 49 and 64 windows use the row of 36; any other count, or an index
// outside 0..35, gives 0. In the low-configuration mode far fewer windows get it.
int defaultStreamType(int count, int index, bool lowConfigMode);

// The stream type a window gets by default: main when its flag is 1, else sub.
int defaultStreamOf(int count, int index, bool lowConfigMode);

// A window's stream type after a layout change outside round robin: a window that plays
// (main or sub stream) gets its default; a closed window stays closed.
int streamTypeAfterLayout(int current, int count, int index, bool lowConfigMode);

// A window's stream type after the grid maximised (true) or restored (false) it: a
// maximised window plays the main stream; a restored one that plays gets its default
// back; a closed one stays closed.
int streamTypeAfterShowMode(int current, int count, int index, bool maximised, bool lowConfigMode);

// What choosing a layout of `count` windows does.
struct LayoutChange
{
    int shownCount = 0;
    int firstDecodeWnd = 0;
    int lastDecodeWnd = -1;
    bool endsRoundRobin = false; // stop the library's round robin and its previews first
    bool unlocksStreams = false; // the windows' stream choice is unlocked (round robin ended)
    QVector<int> streamTypes;    // new stream type of windows 0..count-1
};

// `currentTypes` holds the stream types of windows 0..count-1 as the grid has them
// (missing entries count as closed). When round robin runs, every window gets its
// default, closed ones included.
LayoutChange planLayoutChange(int count, const QVector<int>& currentTypes, bool roundRobinRunning,
                              bool lowConfigMode);

// What starting round robin over `windows` (1, 4 or 9) windows does once the library
// agreed: the grid shows 36 + windows windows (those from 36 on), windows 36..35+windows
// decode and play the main stream with their stream choice locked.
struct RoundRobinStart
{
    int shownCount = 0;
    int firstDecodeWnd = 36;
    int lastDecodeWnd = 35;
    QVector<int> lockedMainStreamWindows;
};
RoundRobinStart planRoundRobinStart(int windows);

// The decode range to give back when the main window shows again, by the round-robin
// mode (0 none, 1, 4, 9) and the layout's window count; false when nothing is to be
// changed (nine-window round robin).
bool decodeRangeOnShow(int robinMode, int shownCount, int* first, int* last);
