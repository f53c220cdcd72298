/*
 * Integer conversions between picture pixels and stored units, and the limits for dragging titles
 * and masks. Saving truncates and loading rounds up, so an item put on a pixel returns to that
 * pixel. The drag functions work from the position at the press and the whole travel since, so
 * nothing accumulates and a limit lets go once the mouse comes back. The region found by hitTest
 * picks both the cursor and the edges that dragResize moves.
 */
#include "OverlayGeometry.h"

#include <algorithm>

namespace overlaygeometry {

namespace {

int64_t clampUnit(int64_t v, int64_t hi)
{
    return std::clamp<int64_t>(v, 0, hi);
}

// Pixels of a stored unit value, rounded up: the inverse of the truncating save.
int pixelsUp(int64_t length, int64_t units)
{
    // Adding kUnit - 1 makes the division round up for products that are not negative. Pixel 86 of
    // 704 is saved as 86 * 8192 / 704 = 1000; loading gives (704000 + 8191) / 8192 = 86, where
    // plain truncation would give 85. This holds for lengths up to kUnit.
    return int((length * units + kUnit - 1) / kUnit);
}

int unitsOf(int64_t pixels, int64_t length)
{
    // An empty picture gives 0 instead of a division by zero. The result can lie outside the unit
    // range, so both callers clamp it.
    return length > 0 ? int(pixels * kUnit / length) : 0;
}

} // namespace

QPoint titleLoad(const QRect& picture, const QSize& item, int left, int top)
{
    const int64_t w = picture.width(), h = picture.height();
    int px = pixelsUp(w, left);
    int py = pixelsUp(h, top);
    if (px < 0)
        px = 0;
    // Tested after the left edge, so the right edge has the last word: an item 300 wide in a
    // picture 200 wide gets px = -100.
    if (px > w - item.width())
        px = int(w) - item.width();
    if (py < 0)
        py = 0;
    if (py > h - kTitleHeight)
        py = int(h) - kTitleHeight;
    return {picture.x() + px, picture.y() + py};
}

QPoint titleSave(const QRect& picture, const QPoint& itemPos)
{
    const int left = unitsOf(itemPos.x() - picture.x(), picture.width());
    const int top = unitsOf(itemPos.y() - picture.y(), picture.height());
    // A title stores the position of a pixel, so its highest value is kUnit - 1, while a mask's
    // exclusive edges may reach kUnit.
    return {std::clamp(left, 0, kUnit - 1), std::clamp(top, 0, kUnit - 1)};
}

QRect maskLoad(const QRect& picture, const std::array<int, 4>& stored)
{
    const int64_t w = picture.width(), h = picture.height();
    const int first = pixelsUp(w, clampUnit(stored[0], kUnit));
    const int top = pixelsUp(h, clampUnit(stored[1], kUnit));
    // The stored right edge is exclusive, hence the - 1. The max keeps at least one pixel: left
    // and right both 0 give first = last = 0, not -1.
    const int last = std::max(first, pixelsUp(w, clampUnit(stored[2], kUnit)) - 1);
    const int bottom = std::max(top, pixelsUp(h, clampUnit(stored[3], kUnit)) - 1);
    return QRect(QPoint(picture.x() + first, picture.y() + top),
                 QPoint(picture.x() + last, picture.y() + bottom));
}

std::array<int, 4> maskSave(const QRect& picture, const QRect& mask)
{
    const int64_t w = picture.width(), h = picture.height();
    // The upper limit is kUnit itself because right and bottom are saved one past the last pixel:
    // a mask filling a 704-wide picture has its right at 703 and stores 704 * 8192 / 704 = 8192.
    auto fit = [](int v) { return std::clamp(v, 0, kUnit); };
    return {fit(unitsOf(mask.left() - picture.x(), w)), fit(unitsOf(mask.top() - picture.y(), h)),
            fit(unitsOf(mask.right() - picture.x() + 1, w)),
            fit(unitsOf(mask.bottom() - picture.y() + 1, h))};
}

TitleRange titleRange(const QRect& picture, const QSize& item)
{
    return {picture.x(), picture.x() + picture.width() - item.width(), picture.y(),
            picture.y() + picture.height() - item.height()};
}

QPoint titleDrag(const QPoint& atPress, const QPoint& travel, const TitleRange& range)
{
    int x = atPress.x() + travel.x();
    int y = atPress.y() + travel.y();
    // Both limits are tested against the uncorrected position, since an item larger than the
    // picture has a maximum below its minimum. With a range of 0 to -100, a raw -50 meets both
    // tests and ends at -100; std::clamp is undefined for such a range.
    const int rawX = x, rawY = y;
    if (rawX < range.minLeft)
        x = range.minLeft;
    if (rawX > range.maxLeft)
        x = range.maxLeft;
    if (rawY < range.minTop)
        y = range.minTop;
    if (rawY > range.maxTop)
        y = range.maxTop;
    return {x, y};
}

Region hitTest(const QPoint& pos, const QSize& size)
{
    const int x = pos.x(), y = pos.y(), w = size.width(), h = size.height();
    const int m = kEdgeMargin;
    // The sides are tested before the corners and include the margin line itself, so (3, 3) counts
    // as Left.
    if ((x <= m || x >= w - m) && y >= m && y <= h - m)
        return x <= m ? Region::Left : Region::Right;
    if ((y <= m || y >= h - m) && x >= m && x <= w - m)
        return y <= m ? Region::Top : Region::Bottom;
    if (x >= w - m && y >= h - m)
        return Region::BottomRight;
    if (x <= m && y >= h - m)
        return Region::BottomLeft;
    if (x >= w - m && y <= m)
        return Region::TopRight;
    // The interior ends here, and so does the top-left corner, such as (1, 1), for which Region
    // has no value. cursorFor gives both the move cursor.
    return Region::None;
}

Qt::CursorShape cursorFor(Region region)
{
    switch (region) {
    case Region::Left:
    case Region::Right:
        return Qt::SizeHorCursor;
    case Region::Top:
    case Region::Bottom:
        return Qt::SizeVerCursor;
    case Region::BottomRight:
        return Qt::SizeFDiagCursor;
    case Region::BottomLeft:
    case Region::TopRight:
        return Qt::SizeBDiagCursor;
    case Region::None:
        break;
    }
    return Qt::SizeAllCursor;
}

QPoint dragMove(const QPoint& atPress, const QPoint& travel, const QSize& size, const QRect& bounds)
{
    int x = atPress.x() + travel.x();
    int y = atPress.y() + travel.y();
    if (x < bounds.left())
        x = bounds.left();
    if (y < bounds.top())
        y = bounds.top();
    // Checked after the left bound, so it wins for a mask wider than the bounds. With bounds 0 to
    // 703 and a width of 100, x stops at 603 and the mask covers 603 to 702.
    if (x + size.width() > bounds.right())
        x = bounds.right() - size.width();
    if (y + size.height() > bounds.bottom())
        y = bounds.bottom() - size.height();
    return {x, y};
}

QRect dragResize(Region region, const QRect& atPress, const QPoint& travel, const QRect& bounds)
{
    const int L = atPress.left(), T = atPress.top(), R = atPress.right(), B = atPress.bottom();
    const int dx = travel.x(), dy = travel.y();
    const int bl = bounds.left(), bt = bounds.top(), br = bounds.right(), bb = bounds.bottom();
    const int minimum = kMinimumMaskSize;
    int x = L, y = T, width = R - L + 1, height = B - T + 1;
    // Each helper moves one edge and works out the size from the opposite edge at the press. The
    // horizontal and vertical ones share no variables, so a corner simply runs one of each.
    auto fromLeft = [&] {
        x = L + dx;
        width = R - L - dx + 1;
        if (x < bl) {
            x = bl;
            width = R - x + 1;
        }
    };
    auto fromRight = [&] {
        width = R - L + dx + 1;
        // L + width is one past the last column, so a mask may be resized up to column br itself,
        // one further than dragMove takes it.
        if (L + width > br)
            width = br - L + 1;
    };
    auto fromTop = [&] {
        y = T + dy;
        height = B - T - dy + 1;
        if (y < bt) {
            y = bt;
            height = B - y + 1;
        }
    };
    auto fromBottom = [&] {
        height = B - T + dy + 1;
        if (T + height > bb)
            height = bb - T + 1;
    };
    switch (region) {
    case Region::Left:
        fromLeft();
        // Without this limit, dragging the left edge past the right one would push the whole mask
        // along. With L = 100, R = 199 and dx = 150, x would be 250 and the width -50; they become
        // 179 and 20.
        x = std::min(x, R - minimum);
        width = std::max(width, minimum);
        break;
    case Region::Right:
        fromRight();
        width = std::max(width, minimum);
        break;
    case Region::Top:
        fromTop();
        height = std::max(height, minimum);
        y = std::min(y, B - minimum);
        break;
    case Region::Bottom:
        fromBottom();
        height = std::max(height, minimum);
        break;
    case Region::BottomLeft:
        fromLeft();
        fromBottom();
        width = std::max(width, minimum);
        height = std::max(height, minimum);
        x = std::min(x, R - minimum);
        break;
    case Region::BottomRight:
        fromRight();
        fromBottom();
        width = std::max(width, minimum);
        height = std::max(height, minimum);
        break;
    case Region::TopRight:
        fromTop();
        fromRight();
        width = std::max(width, minimum);
        height = std::max(height, minimum);
        y = std::min(y, B - minimum);
        break;
    case Region::None:
        break;
    }
    return QRect(x, y, width, height);
}

} // namespace overlaygeometry
