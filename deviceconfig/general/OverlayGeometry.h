// The overlay page's geometry: titles and masks between the picture's pixels
// and the device's 1/8192 units, dragging a title inside the picture, and
// moving and resizing a mask inside its bounds. The widgets only feed their
// mouse events through these functions.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

#include <array>

namespace overlaygeometry {

constexpr int kUnit = 8192;
constexpr int kTitleHeight = 24;
constexpr int kEdgeMargin = 3;
constexpr int kMinimumMaskSize = 20;

// Where a title stored at (left, top) sits over `picture`: inside it, flush
// with the right edge when stored beyond it (left of the picture when the item
// is wider), at most 24 pixels above the bottom. Rounded so that titleSave
// gives the stored values back.
QPoint titleLoad(const QRect& picture, const QSize& item, int left, int top);
// The stored (left, top) of a title item at `itemPos`, kept within 0..8191.
QPoint titleSave(const QRect& picture, const QPoint& itemPos);

// The pixels of a mask stored as left, top (inclusive) and right, bottom
// (exclusive), each within 0..8192. Rounded so that maskSave gives the stored
// values back.
QRect maskLoad(const QRect& picture, const std::array<int, 4>& stored);
// left, top, right, bottom of the mask's pixels.
std::array<int, 4> maskSave(const QRect& picture, const QRect& mask);

// Dragging a title: the left and top range the item may take.
struct TitleRange
{
    int minLeft, maxLeft, minTop, maxTop;
};
TitleRange titleRange(const QRect& picture, const QSize& item);
// The item's position after the mouse travelled `travel` from the press (the
// maximum wins when the item is larger than the picture).
QPoint titleDrag(const QPoint& atPress, const QPoint& travel, const TitleRange& range);

// The edge or corner of a mask under the mouse (3-pixel margins).
enum class Region { None, Left, Right, Top, Bottom, BottomLeft, BottomRight, TopRight };
Region hitTest(const QPoint& pos, const QSize& size);
Qt::CursorShape cursorFor(Region region);

// Moving a mask of `size` from `atPress` by `travel`, inside `bounds`
// (inclusive corners; the move stops one pixel short of the last column and row).
QPoint dragMove(const QPoint& atPress, const QPoint& travel, const QSize& size,
                const QRect& bounds);
// Resizing by `region` from the geometry at the press, inside `bounds`, at
// least 20 pixels each way.
QRect dragResize(Region region, const QRect& atPress, const QPoint& travel, const QRect& bounds);

} // namespace overlaygeometry
