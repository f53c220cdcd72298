#pragma once

#include <QPoint>
#include <QSize>

#include <optional>

// Digital zoom and pan of a pane. The part of the picture a pane shows is a
// display region in a normalised 8192 x 8192 space of the picture; the library
// takes it as top-left and bottom-right corners in 8192ths.

constexpr int kRegionScale = 8192;

// Stored with inclusive far edges: the whole picture is 0, 0, 8191, 8191.
struct DisplayRegion
{
    int x1 = 0;
    int y1 = 0;
    int x2 = kRegionScale - 1;
    int y2 = kRegionScale - 1;

    int width() const { return x2 - x1 + 1; }
    int height() const { return y2 - y1 + 1; }
    bool isWhole() const
    {
        return x1 == 0 && y1 == 0 && width() == kRegionScale && height() == kRegionScale;
    }
};

inline bool operator==(const DisplayRegion& a, const DisplayRegion& b)
{
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// A region change to send to the library: corners with exclusive far edges,
// and the region the pane keeps afterwards.
struct RegionChange
{
    QPoint topLeft;
    QPoint bottomRight;
    DisplayRegion stored;
};

// One wheel turn of `delta` (eighths of a degree) over a pane of `paneSize`
// with the cursor at `cursor`. A turn towards the user (delta / 8 below 1)
// widens the region by one step; a turn away narrows it by one step about the
// reference point, or keeps the cursor quadrant's outer corner fixed, or about
// the centre for a cursor on the middle lines of an odd-sized pane. Nothing
// when the result is empty.
std::optional<RegionChange> wheelZoom(const DisplayRegion& region, int delta, const QPoint& cursor,
                                      const QSize& paneSize, const QPoint& reference);

// The reference point after a zoom: the pane's centre unless the cursor stood on it.
QPoint zoomReferenceAfter(const QPoint& cursor, const QSize& paneSize, const QPoint& reference);

// Dragging the picture from `press` to `release` over a pane of `paneSize`
// moves the region by the drag scaled to the region's size, kept inside the
// picture. Nothing for a pane without size or a move that leaves the picture.
std::optional<RegionChange> panRegion(const DisplayRegion& region, const QPoint& press,
                                      const QPoint& release, const QSize& paneSize);
