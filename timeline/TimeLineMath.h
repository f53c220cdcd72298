#pragma once

#include <QSize>
#include <QString>
#include <QVector>

#include <optional>

// The time line's arithmetic, without widgets: zoom levels, the mapping between
// seconds of the day and pixels, the drawn x range of a span, the gap rule, the
// cursor's limits and the anchored wheel zoom. The widgets call these; tables drive
// them in the tests. Every function is defined for a viewport not yet shown (width 0)
// and never divides by zero.
//
// Coordinates: the axis plot and the canvas are zoomFactor(level) viewport widths wide
// and scroll together; a "plot x" is therefore also a canvas x. Time 0 sits kMargin px
// inside the left end of the plot and 86400 s kMargin px inside its right end. The
// viewport x of a plot x is plot x - horizontal scroll value.
namespace timeline {

constexpr int kDaySeconds = 86400;
constexpr int kMargin = 18;        // px between each end of the plot and the day
constexpr int kAxisBand = 25;      // px of the axis band above the rows
constexpr int kRowHeight = 26;     // px per row
constexpr int kZoomLevels = 5;     // levels 0..4
constexpr int kGapJoinSeconds = 5; // gaps up to this long are closed when drawing
constexpr int kCursorRows = 4;     // the cursor spans this many rows

// Width factor of a level {1, 2, 4, 12, 24}; a level outside 0..4 is taken as the
// nearest level.
int zoomFactor(int level);
int clampZoom(int level);
// Seconds between labelled ticks: 7200, 3600, 1800, 600, 300.
int axisStepSeconds(int level);
// At most this many major intervals on the axis: 12 x factor.
int axisMaxMajor(int level);
// "hh:mm" of the time of day v seconds after midnight; 86400 reads "00:00".
QString axisLabel(double seconds);

// Width of the axis plot and the canvas at a level: factor x viewport width.
int plotWidth(int level, int viewportWidth);
// Largest horizontal scroll value: plot width - viewport width, at least 0.
int maxHorizontalScroll(int level, int viewportWidth);
// Plot x of a time: kMargin + t x (plot width - 2 kMargin) / 86400. A plot narrower
// than both margins puts every time at kMargin.
double plotXOfTime(double seconds, int plotWidth);
// Time at a plot x (truncated to whole pixels first); 0 for a plot narrower than both
// margins. Not limited to the day.
double timeAtPlotX(int plotX, int plotWidth);
// Viewport x of a time at a level, viewport width and scroll value, truncated.
int viewportXOfTime(double seconds, int level, int viewportWidth, int scroll);

// A half-open run of viewport pixels [left, right).
struct PixelSpan
{
    int left = 0;
    int right = 0;
    bool operator==(const PixelSpan& o) const { return left == o.left && right == o.right; }
};
// The visible band of the rows in viewport x: [kMargin, viewport width - kMargin).
// Empty (left >= right) when the viewport is narrower than both margins.
PixelSpan visibleBand(int viewportWidth);
// The pixels a span from `start` to `end` seconds fills: clipped to the visible band,
// at least 1 px wide (a span that ends at or before its start fills 1 px at its start),
// nothing when it lies wholly outside the band or the band is empty.
std::optional<PixelSpan> drawnSpan(int level, int viewportWidth, int scroll, int start, int end);

// One stored interval, seconds of the day; stored as given (unchecked).
struct TimeSegment
{
    int start = 0;
    int end = 0;
    bool operator==(const TimeSegment& o) const { return start == o.start && end == o.end; }
};
// The spans drawn for the segments of one kind, in the order added: a segment that
// starts 0 to kGapJoinSeconds after the end of the kind's previous segment (or after
// midnight, for the kind's first segment) is drawn from that end, which closes the gap.
// Gaps are never closed across kinds, and an overlapping segment (negative gap) is not
// joined backwards.
QVector<TimeSegment> drawnSegmentsOfKind(const QVector<TimeSegment>& segments);

// Seconds of the day at the left and right end of the visible band.
double visibleStartTime(int level, int viewportWidth, int scroll);
double visibleEndTime(int level, int viewportWidth, int scroll);
// Whether a cursor at this time is drawn: it lies within the visible band.
bool cursorVisible(double seconds, int level, int viewportWidth, int scroll);
// Canvas x of the cursor after a press or move at canvas x: limited to the visible
// band (viewport kMargin .. width - kMargin, both inclusive).
int clampedCursorX(int canvasX, int level, int viewportWidth, int scroll);
// The cursor time after a press or move at canvas x: the time at the limited x.
double cursorTimeAt(int canvasX, int level, int viewportWidth, int scroll);

// The outcome of one wheel turn over the canvas.
struct WheelZoom
{
    int level = 0;  // new level, kept in 0..4
    int scroll = 0; // new horizontal scroll value, within the new range
};
// delta > 0 zooms in one level, otherwise out one level. The time under the pointer
// (canvas x) stays under the pointer as far as the new scroll range allows.
WheelZoom wheelZoom(int level, int delta, int pointerCanvasX, int scroll, int viewportWidth);

// Height of the rows' content: 26 per row under the axis band.
int contentHeight(int rowCount);
QSize plotSize(int level, int viewportWidth);
QSize canvasSize(int level, int viewportWidth, int viewportHeight, int rowCount);
QSize endMaskSize(int viewportWidth);

} // namespace timeline
