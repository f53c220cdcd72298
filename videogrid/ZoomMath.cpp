/*
 * Computes the part of the picture a pane shows after a wheel turn or a drag, in units of
 * 0..kRegionScale per axis. Both calculations work on exclusive far edges, keep the result inside
 * the picture and return nothing when no usable region is left. No state is kept here: the caller
 * passes in the current region and the wheel reference point, which zoomReferenceAfter() renews.
 */
#include "ZoomMath.h"

#include <cmath>

namespace {

enum class Quadrant { TopLeft, TopRight, BottomLeft, BottomRight, Centre };

// Which quarter of the pane the cursor is in; the centre lines belong to the
// right and bottom quarters; the last column or row of an odd-sized pane to none.
Quadrant quadrantOf(const QPoint& p, const QSize& pane)
{
    const int hw = pane.width() / 2;
    const int hh = pane.height() / 2;
    const bool left = p.x() >= 0 && p.x() <= hw - 1;
    // With an odd width of 101, hw is 50, this half covers 50..99 and column 100 falls through to
    // Centre.
    const bool right = p.x() >= hw && p.x() <= 2 * hw - 1;
    const bool top = p.y() >= 0 && p.y() <= hh - 1;
    const bool bottom = p.y() >= hh && p.y() <= 2 * hh - 1;
    if (left && top)
        return Quadrant::TopLeft;
    if (right && top)
        return Quadrant::TopRight;
    if (left && bottom)
        return Quadrant::BottomLeft;
    if (right && bottom)
        return Quadrant::BottomRight;
    return Quadrant::Centre;
}

// Truncated towards zero, then kept inside 0..8192.
int clampToPicture(double v)
{
    const double t = std::trunc(v);
    if (t < 1.0)
        return 0;
    if (t >= kRegionScale)
        return kRegionScale;
    return static_cast<int>(t);
}

} // namespace

std::optional<RegionChange> wheelZoom(const DisplayRegion& r, int delta, const QPoint& cursor,
                                      const QSize& pane, const QPoint& reference)
{
    // Only whether this is below 1 matters: a delta of 120 gives 15, yet the region changes by one
    // fixed fraction.
    const int steps = delta / 8;
    const double rw = r.width();
    const double rh = r.height();
    const double x1 = r.x1, y1 = r.y1;
    const double x2e = r.x2 + 1.0, y2e = r.y2 + 1.0; // exclusive far edges
    double nx1 = x1, ny1 = y1, nx2 = x2e, ny2 = y2e;

    if (steps < 1) {
        nx1 = x1 - rw / 78.0;
        ny1 = y1 - rh / 78.0;
        nx2 = x1 + rw * 80.0 / 78.0;
        ny2 = y1 + rh * 80.0 / 78.0;
    } else if (cursor == reference) {
        // Trims an eightieth from each side, so the middle of the region stays put.
        nx1 = x1 + rw / 80.0;
        ny1 = y1 + rh / 80.0;
        nx2 = x1 + rw * 79.0 / 80.0;
        ny2 = y1 + rh * 79.0 / 80.0;
    } else {
        switch (quadrantOf(cursor, pane)) {
        case Quadrant::TopLeft:
            // The corner on the cursor's side stays fixed and the opposite edges move in: a width
            // of 8000 loses 100 on the right.
            nx2 = x2e - rw / 80.0;
            ny2 = y2e - rh / 80.0;
            break;
        case Quadrant::TopRight:
            nx1 = x1 + rw / 80.0;
            ny2 = y2e - rh / 80.0;
            break;
        case Quadrant::BottomLeft:
            nx2 = x2e - rw / 80.0;
            ny1 = y1 + rh / 80.0;
            break;
        case Quadrant::BottomRight:
            nx1 = x1 + rw / 80.0;
            ny1 = y1 + rh / 80.0;
            break;
        case Quadrant::Centre:
            // Half the quadrant step on each side, so the total trimmed is the same eightieth.
            nx1 = x1 + rw / 160.0;
            nx2 = x1 + rw - rw / 160.0;
            ny1 = y1 + rh / 160.0;
            ny2 = y1 + rh - rh / 160.0;
            break;
        }
    }

    const int ox1 = clampToPicture(nx1), oy1 = clampToPicture(ny1);
    const int ox2 = clampToPicture(nx2), oy2 = clampToPicture(ny2);
    if (ox1 >= ox2 || oy1 > oy2)
        return std::nullopt;
    // The points carry the exclusive far corner while the region stores inclusive edges, so 7900
    // becomes 7899.
    return RegionChange{QPoint(ox1, oy1), QPoint(ox2, oy2),
                        DisplayRegion{ox1, oy1, ox2 - 1, oy2 - 1}};
}

QPoint zoomReferenceAfter(const QPoint& cursor, const QSize& pane, const QPoint& reference)
{
    if (cursor == reference)
        return reference;
    // The next turn with the cursor exactly on this pixel, (200, 150) in a 400 by 300 pane, zooms
    // evenly.
    return QPoint(pane.width() / 2, pane.height() / 2);
}

namespace {

// Moves one axis of the region; false when the move leaves the picture.
bool panAxis(int near, int extent, int drag, int paneExtent, int& newNear, int& newFar)
{
    // Scales pane pixels to picture units: a drag of 100 in a 400 pixel pane moves an extent of
    // 4096 by 1024. The product is formed in 64 bits.
    newNear = near + static_cast<int>(static_cast<qint64>(drag) * extent / paneExtent);
    newFar = newNear + extent;
    if (newNear >= kRegionScale)
        return false;
    if (newNear <= 0) {
        // Stops at the near edge with the extent unchanged, so panning never alters the zoom.
        newNear = 0;
        newFar = extent;
    }
    if (newFar < 1)
        return false;
    if (newFar >= kRegionScale) {
        // Same at the far edge: 5000..9096 becomes 4096..8192.
        newFar = kRegionScale;
        newNear = kRegionScale - extent;
    }
    return true;
}

} // namespace

std::optional<RegionChange> panRegion(const DisplayRegion& r, const QPoint& press,
                                      const QPoint& release, const QSize& pane)
{
    // A pane that has never been laid out has no size to scale the drag by.
    if (pane.width() <= 0 || pane.height() <= 0)
        return std::nullopt;
    // Press minus release, so dragging left moves the region right and the picture follows the
    // mouse.
    const QPoint drag = press - release;
    int nx1 = 0, nx2 = 0, ny1 = 0, ny2 = 0;
    if (!panAxis(r.x1, r.width(), drag.x(), pane.width(), nx1, nx2))
        return std::nullopt;
    if (!panAxis(r.y1, r.height(), drag.y(), pane.height(), ny1, ny2))
        return std::nullopt;
    if (!(nx1 < nx2 && ny1 < ny2))
        return std::nullopt;
    return RegionChange{QPoint(nx1, ny1), QPoint(nx2, ny2),
                        DisplayRegion{nx1, ny1, nx2 - 1, ny2 - 1}};
}
