#pragma once

#include <QPoint>
#include <QSize>

// The digital map's arithmetic: where a dragged icon may stand, how its place is
// stored (in 1/8192 of the map's width and height) and shown again on a map of any
// size, where unplaced icons stand and where a floating video opens beside an icon.
namespace mapgeometry {

// Stored places are in this many parts of the map's width and height.
constexpr int kScale = 8192;
// Icons exist for the play windows 0..35.
constexpr int kMaxItems = 36;

// The map's rectangle by its edges (inclusive, as QRect gives them).
struct Bounds
{
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The window count the library reports, clamped to the icons there are.
int clampedCount(int count);

// Where an icon of `item` size dragged from `start` by `moved` (pointer travel) stands:
// kept inside the bounds, left and top edges first.
QPoint draggedPosition(const QPoint& start, const QPoint& moved, const QSize& item,
                       const Bounds& bounds);

// The stored form of an icon's place: trunc(x / width * 8192), the same for y.
QPoint storedPosition(const QPoint& position, const Bounds& bounds);

// A stored place shown on a map of this size; stored values are first clamped to
// 0..8191, so that a damaged store cannot put an icon off the map.
QPoint shownPosition(const QPoint& stored, const QSize& map);

// The place of an icon without a stored place: in one row at a third of the height.
QPoint defaultPosition(int index, int count, const QSize& map);

// Where the floating video of an icon at `item` opens: beside it, turned to the left
// or upwards near the right and bottom edges.
QPoint floatingPosition(const QPoint& item, const Bounds& bounds);

} // namespace mapgeometry
