/*
 * Works out where a video surface sits in its pane and where floating panes go on the desktop,
 * using integer pixels that truncate. The functions keep no state: sizes and screen areas come in
 * as arguments. Positions pass through desktopToUnits() to be stored independently of the
 * resolution and through unitsToDesktop() to be used again.
 */
#include "PaneGeometry.h"

#include "ZoomMath.h"

#include <algorithm>
#include <cmath>

namespace {

// A double that came from a device's resolution may be anything: keep the
// truncated result inside int range.
int truncatedExtent(double v, int limit)
{
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(v > 0.0))
        return 0;
    // One past the limit is enough to tell the caller that the extent does not fit.
    if (v >= limit + 1.0)
        return limit + 1;
    return static_cast<int>(v);
}

} // namespace

QRect videoSurfaceRect(const QSize& pane, bool keepAspect, double ratio)
{
    const int w = qMax(0, pane.width());
    const int h = qMax(0, pane.height());
    if (!keepAspect || !(ratio > 0.0) || !std::isfinite(ratio))
        return QRect(0, 0, w, h);
    // Full height is tried first. A 400 x 240 pane with ratio 2 wants 480, capped to 401, so the
    // width rules: height 200 at y = 20.
    const int wn = truncatedExtent(h * ratio, w);
    if (wn > w) {
        const int hn = truncatedExtent(w / ratio, h);
        return QRect(0, (h - hn) / 2, w, hn);
    }
    return QRect((w - wn) / 2, 0, wn, h);
}

std::optional<QPoint> defaultFloatingPosition(int number, const QSize& desktop, const QSize& pane)
{
    if (number < 0)
        return std::nullopt;
    // The count of floating windows divides the desktop height; numbers below
    // 100 carry no count, so they are placed as if one window floated.
    const int q = std::max(1, number / 100);
    // Number 1013 gives q = 10, r = 13, hence column 1, row 4 and page 1.
    const int r = number % 100;
    const int column = r / 9;
    const int row = r % 9;
    const int page = (q - 1) / 9;
    const int W = desktop.width();
    const int H = desktop.height();
    const int pw = pane.width();
    const int ph = pane.height();
    const int stepX = (W / 2 - pw - 9) / 3;
    const int stepY = (H - ph) / 9;
    switch (page) {
    case 0:
        // Rows are at most one pane height apart and move closer, overlapping, as q grows.
        return QPoint(W - pw - 9, row * std::min((H - ph) / q, ph));
    case 1:
        return QPoint(W / 2 + (column + 2) * stepX, row * stepY);
    case 2:
        return QPoint(W / 2 + (column + 1) * stepX, row * stepY);
    case 3:
        return QPoint(W / 2 + column * stepX, row * stepY);
    default:
        return std::nullopt;
    }
}

bool floatingPlaceOnScreen(const QRect& pane, const QVector<QRect>& areas)
{
    return std::any_of(areas.begin(), areas.end(), [&pane](const QRect& area) {
        const QRect shown = pane & area;
        // Doubling the shown part avoids halving an odd size: a 401 wide pane needs 201 pixels
        // visible.
        return !shown.isEmpty() && 2 * shown.width() >= pane.width() &&
               2 * shown.height() >= pane.height();
    });
}

QPoint desktopToUnits(const QPoint& p, const QSize& desktop)
{
    // 64-bit products cannot overflow here, and an empty desktop gives 0 instead of a division by
    // zero.
    const qint64 w = desktop.width();
    const qint64 h = desktop.height();
    return QPoint(w > 0 ? static_cast<int>(p.x() * qint64(kRegionScale) / w) : 0,
                  h > 0 ? static_cast<int>(p.y() * qint64(kRegionScale) / h) : 0);
}

QPoint unitsToDesktop(const QPoint& u, const QSize& desktop)
{
    // Both directions truncate, so a round trip can lose a pixel: x = 100 on a 1920 wide desktop
    // becomes 426 units, then 99.
    return QPoint(static_cast<int>(qint64(u.x()) * desktop.width() / kRegionScale),
                  static_cast<int>(qint64(u.y()) * desktop.height() / kRegionScale));
}
