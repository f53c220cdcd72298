/*
 * Converts seconds of the day to pixels and back for a given zoom level, viewport width and scroll
 * value, and builds span clipping, cursor limits and wheel zoom on that. plotWidth gives the
 * zoomed width, which feeds the linear pair plotXOfTime and timeAtPlotX; subtracting the scroll
 * value then leads to viewport pixels. Nothing is kept between calls, so a caller must pass a
 * level, width and scroll value that belong together.
 */
#include "TimeLineMath.h"

#include "core/TimeTexts.h"

#include <QTime>

#include <algorithm>
#include <cmath>

namespace timeline {

namespace {

// The factors divide 7200 evenly, which keeps axisStepSeconds exact. If kZoomLevels grew without a
// new entry here, the missing factor would be 0 and that division would fail.
constexpr int kFactors[kZoomLevels] = {1, 2, 4, 12, 24};

// Zero or negative for a plot no wider than both margins (width 0 gives -36), so callers test the
// result before dividing by it.
int dayPixels(int width)
{
    return width - 2 * kMargin;
}

} // namespace

int clampZoom(int level)
{
    return std::clamp(level, 0, kZoomLevels - 1);
}

int zoomFactor(int level)
{
    return kFactors[clampZoom(level)];
}

int axisStepSeconds(int level)
{
    return 7200 / zoomFactor(level);
}

int axisMaxMajor(int level)
{
    return 12 * zoomFactor(level);
}

QString axisLabel(double seconds)
{
    return timeText(QTime(0, 0).addSecs(static_cast<int>(seconds)), QStringLiteral("hh:mm"));
}

int plotWidth(int level, int viewportWidth)
{
    return zoomFactor(level) * std::max(0, viewportWidth);
}

int maxHorizontalScroll(int level, int viewportWidth)
{
    return std::max(0, plotWidth(level, viewportWidth) - std::max(0, viewportWidth));
}

double plotXOfTime(double seconds, int width)
{
    const int pixels = dayPixels(width);
    if (pixels <= 0)
        return kMargin;
    // With width 836 the day has 800 px, so noon (43200 s) lands at 18 + 400 = 418.
    return kMargin + seconds * pixels / kDaySeconds;
}

double timeAtPlotX(int plotX, int width)
{
    const int pixels = dayPixels(width);
    if (pixels <= 0)
        return 0.0;
    // The cast comes first because the product can exceed an int: 46080 px times 86400 is nearly 4
    // thousand million.
    return double(plotX - kMargin) * kDaySeconds / pixels;
}

int viewportXOfTime(double seconds, int level, int viewportWidth, int scroll)
{
    return static_cast<int>(plotXOfTime(seconds, plotWidth(level, viewportWidth)) - scroll);
}

PixelSpan visibleBand(int viewportWidth)
{
    return {kMargin, viewportWidth - kMargin};
}

std::optional<PixelSpan> drawnSpan(int level, int viewportWidth, int scroll, int start, int end)
{
    const PixelSpan band = visibleBand(viewportWidth);
    if (band.left >= band.right)
        return std::nullopt;
    const int x1 = viewportXOfTime(start, level, viewportWidth, scroll);
    const int x2 = viewportXOfTime(end, level, viewportWidth, scroll);
    if (x2 < band.left || x1 >= band.right)
        return std::nullopt;
    const int left = std::max(x1, band.left);
    const int right = std::min(x2, band.right);
    // For x1 = x2 = 100 this gives [100, 101). left is below band.right here, so the added pixel
    // stays inside the band.
    return PixelSpan{left, std::max(right, left + 1)};
}

QVector<TimeSegment> drawnSegmentsOfKind(const QVector<TimeSegment>& segments)
{
    QVector<TimeSegment> drawn;
    drawn.reserve(segments.size());
    int previousEnd = 0;
    for (const TimeSegment& s : segments) {
        const int gap = s.start - previousEnd;
        // Segments 3-100, 104-200 and 210-300 come out as 0-100, 100-200 and 210-300: the gaps of
        // 3 and 4 s are closed, the gap of 10 s stays.
        drawn.append({gap >= 0 && gap <= kGapJoinSeconds ? previousEnd : s.start, s.end});
        previousEnd = s.end;
    }
    return drawn;
}

double visibleStartTime(int level, int viewportWidth, int scroll)
{
    return timeAtPlotX(kMargin + scroll, plotWidth(level, viewportWidth));
}

double visibleEndTime(int level, int viewportWidth, int scroll)
{
    return timeAtPlotX(viewportWidth - kMargin + scroll, plotWidth(level, viewportWidth));
}

bool cursorVisible(double seconds, int level, int viewportWidth, int scroll)
{
    // At level 0 such a narrow viewport yields 0 for both ends, and a cursor at midnight would
    // otherwise count as visible.
    if (viewportWidth <= 2 * kMargin)
        return false;
    return visibleStartTime(level, viewportWidth, scroll) <= seconds &&
           seconds <= visibleEndTime(level, viewportWidth, scroll);
}

int clampedCursorX(int canvasX, int level, int viewportWidth, int scroll)
{
    (void)level;
    const int low = kMargin + scroll;
    const int high = viewportWidth - kMargin + scroll;
    // In a viewport narrower than both margins high falls below low; this nesting then returns
    // low, where std::clamp would be undefined.
    return std::max(low, std::min(canvasX, high));
}

double cursorTimeAt(int canvasX, int level, int viewportWidth, int scroll)
{
    const int x = clampedCursorX(canvasX, level, viewportWidth, scroll);
    const double t = timeAtPlotX(x, plotWidth(level, viewportWidth));
    return std::clamp(t, 0.0, double(kDaySeconds));
}

WheelZoom wheelZoom(int level, int delta, int pointerCanvasX, int scroll, int viewportWidth)
{
    const int oldLevel = clampZoom(level);
    WheelZoom result;
    result.level = clampZoom(delta > 0 ? oldLevel + 1 : oldLevel - 1);
    const double t = timeAtPlotX(pointerCanvasX, plotWidth(oldLevel, viewportWidth));
    const double x = plotXOfTime(t, plotWidth(result.level, viewportWidth));
    // Keeps the pointer's viewport x, pointerCanvasX - scroll. Width 836, level 0 to 1, scroll 0,
    // pointer at 418: noon moves to plot x 836, so the new scroll value is 418.
    const int wanted = static_cast<int>(x + scroll - pointerCanvasX);
    result.scroll = std::clamp(wanted, 0, maxHorizontalScroll(result.level, viewportWidth));
    return result;
}

int contentHeight(int rowCount)
{
    return std::max(0, rowCount) * kRowHeight + kAxisBand;
}

QSize plotSize(int level, int viewportWidth)
{
    return {plotWidth(level, viewportWidth), kAxisBand};
}

QSize canvasSize(int level, int viewportWidth, int viewportHeight, int rowCount)
{
    return {plotWidth(level, viewportWidth), std::max(contentHeight(rowCount), viewportHeight)};
}

QSize endMaskSize(int viewportWidth)
{
    return {std::max(0, viewportWidth), 10};
}

} // namespace timeline
