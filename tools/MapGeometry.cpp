/*
 * Turns icon places into fractions of the map and back, and computes where dragged, unplaced and
 * floating items stand. Each function works on its arguments alone, so no order of calls is
 * needed. A place from storedPosition fits a map of another size through shownPosition, less what
 * truncation takes.
 */
#include "tools/MapGeometry.h"

#include <QtGlobal>

namespace mapgeometry {

namespace {

// Room a floating video needs to the right of and below an icon.
constexpr int kFloatingRoomX = 400;
constexpr int kFloatingRoomY = 271;
constexpr int kFloatingShiftX = 200;
constexpr int kFloatingShiftY = 266;
constexpr int kBelowIcon = 31;

} // namespace

int clampedCount(int count)
{
    return qBound(0, count, kMaxItems);
}

QPoint draggedPosition(const QPoint& start, const QPoint& moved, const QSize& item,
                       const Bounds& bounds)
{
    int x = start.x() + moved.x();
    int y = start.y() + moved.y();
    if (x < bounds.left)
        x = bounds.left;
    if (y < bounds.top)
        y = bounds.top;
    // Runs after the left and top checks and so wins for an item larger than the map, which may
    // then start left of or above it.
    if (x + item.width() > bounds.right)
        x = bounds.right - item.width();
    if (y + item.height() > bounds.bottom)
        y = bounds.bottom - item.height();
    return QPoint(x, y);
}

QPoint storedPosition(const QPoint& position, const Bounds& bounds)
{
    // Default Bounds are 0 wide and high; this keeps them out of the divisions below.
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return QPoint(0, 0);
    // x 200 on an 800 wide map is stored as 2048, and shown at 100 on one 400 wide.
    return QPoint(int(double(position.x()) / bounds.width() * kScale),
                  int(double(position.y()) / bounds.height() * kScale));
}

QPoint shownPosition(const QPoint& stored, const QSize& map)
{
    const int x = qBound(0, stored.x(), kScale - 1);
    const int y = qBound(0, stored.y(), kScale - 1);
    return QPoint(int(x * (1.0 / kScale) * map.width()), int(y * (1.0 / kScale) * map.height()));
}

QPoint defaultPosition(int index, int count, const QSize& map)
{
    if (count <= 0)
        return QPoint(0, map.height() / 3);
    return QPoint(int(double(map.width()) / count * index), map.height() / 3);
}

QPoint floatingPosition(const QPoint& item, const Bounds& bounds)
{
    // At x 500 on an 800 wide map only 300 remain, so the video opens at 300.
    const int x =
        bounds.width() - item.x() < kFloatingRoomX ? item.x() - kFloatingShiftX : item.x();
    const int y = bounds.height() - item.y() < kFloatingRoomY ? item.y() - kFloatingShiftY
                                                              : item.y() + kBelowIcon;
    return QPoint(x, y);
}

} // namespace mapgeometry
