// The time line's arithmetic: the drawn x range of a span, the gap rule, the cursor's
// limits, sizes and zoom steps, at ordinary and degenerate viewport widths.
#include "timeline/TimeLineMath.h"
#include "timeline/TimeLineRows.h"

#include <QtTest>

using namespace timeline;

// Checks the time line's arithmetic with plain values and no widgets. Most tests take rows of zoom
// level, viewport width and scroll position and compare the computed pixels, times or sizes with
// numbers worked out by hand; the gap rule is tested on lists of segments and then through
// TimeLineRows. The expected pixels follow one mapping: the day is spread over the viewport width
// times the zoom factor, less 18 px at either end. Both types are declared as metatypes because Qt
// Test passes table columns through QVariant.
Q_DECLARE_METATYPE(std::optional<PixelSpan>)
Q_DECLARE_METATYPE(QVector<TimeSegment>)

namespace {
using Spans = QVector<TimeSegment>;
std::optional<PixelSpan> none()
{
    return std::nullopt;
}
// The right edge is exclusive: px(500, 501) is a single pixel.
std::optional<PixelSpan> px(int left, int right)
{
    return PixelSpan{left, right};
}
} // namespace

class TimeLineMathTest : public QObject
{
    Q_OBJECT

private slots:
    void drawnSpan_data();
    void drawnSpan();
    void gapRule_data();
    void gapRule();
    void gapRuleAcrossKinds();
    void axisStepsAndLabels_data();
    void axisStepsAndLabels();
    void cursorLimits_data();
    void cursorLimits();
    void cursorVisibility_data();
    void cursorVisibility();
    void wheelZoomAtWidthZero();
    void sizes_data();
    void sizes();
};

// At level 0 and 1000 px the day covers 964 px from x 18. So 3600 s falls at 18 + 40.2, drawn as
// 58, and 82800 s at 941.8, drawn as 941: fractions are dropped, not rounded. At level 4 the plot
// is 24000 px wide; 41600 s is at 11556.2, less the scroll of 11500 gives 56.
void TimeLineMathTest::drawnSpan_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<std::optional<PixelSpan>>("drawn");

    QTest::newRow("level 0: starts before midnight, clipped at the left edge")
        << 0 << 1000 << 0 << -100 << 3600 << px(18, 58);
    QTest::newRow("level 0: ends after midnight, clipped at the right edge")
        << 0 << 1000 << 0 << 82800 << 90000 << px(941, 982);
    QTest::newRow("level 0: the whole day fills the band")
        << 0 << 1000 << 0 << 0 << 86400 << px(18, 982);
    QTest::newRow("level 4 mid-day: clipped at the left edge")
        << 4 << 1000 << 11500 << 41000 << 41600 << px(18, 56);
    QTest::newRow("level 4 mid-day: clipped at the right edge")
        << 4 << 1000 << 11500 << 44800 << 45200 << px(943, 982);
    QTest::newRow("level 4 mid-day: covering the band fills exactly 18 .. vw - 18")
        << 4 << 1000 << 11500 << 0 << 86400 << px(18, 982);
    QTest::newRow("level 1 scrolled: covering the band fills exactly 18 .. vw - 18")
        << 1 << 1000 << 500 << 0 << 86400 << px(18, 982);
    QTest::newRow("level 4 mid-day: wholly left of the band")
        << 4 << 1000 << 11500 << 1000 << 2000 << none();
    QTest::newRow("level 4 mid-day: wholly right of the band")
        << 4 << 1000 << 11500 << 80000 << 81000 << none();
    // A span with no length, or with its end before its start, still gets one pixel at its start,
    // so that a very short record does not vanish.
    QTest::newRow("zero length: 1 px") << 0 << 1000 << 0 << 43200 << 43200 << px(500, 501);
    QTest::newRow("reversed: 1 px at its start")
        << 0 << 1000 << 0 << 50000 << 40000 << px(575, 576);
    // The two margins take 36 px. Up to that width there is no band to draw in, so the answer is
    // no span at all, not an empty or reversed one.
    QTest::newRow("viewport narrower than the margins") << 0 << 30 << 0 << 0 << 86400 << none();
    QTest::newRow("viewport as wide as the margins") << 0 << 36 << 0 << 0 << 86400 << none();
    QTest::newRow("viewport not yet shown (width 0)") << 0 << 0 << 0 << 0 << 86400 << none();
    QTest::newRow("viewport not yet shown at level 4") << 4 << 0 << 0 << 0 << 86400 << none();
    QTest::newRow("one pixel of band") << 0 << 37 << 0 << 0 << 86400 << px(18, 19);
}

void TimeLineMathTest::drawnSpan()
{
    QFETCH(int, zoom);
    QFETCH(int, width);
    QFETCH(int, scroll);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(std::optional<PixelSpan>, drawn);

    // The namespace is needed: inside this class the plain name drawnSpan finds the test method
    // and hides the function under test.
    const std::optional<PixelSpan> got = timeline::drawnSpan(zoom, width, scroll, start, end);
    // A mismatch returns from the test here, so got is known to hold a value when it is
    // dereferenced below.
    QCOMPARE(got.has_value(), drawn.has_value());
    if (drawn) {
        QCOMPARE(got->left, drawn->left);
        QCOMPARE(got->right, drawn->right);
    }
}

// A gap of 0 to 5 s is closed by moving the later start back to the previous end: 203 becomes 200,
// while 206 stays. Ends are not changed. Midnight acts as the end before the first segment, so a
// start at 4 s is drawn from 0. An overlap is a negative gap and is left alone; otherwise 150
// would be moved forward to 200 and part of the recording lost.
void TimeLineMathTest::gapRule_data()
{
    QTest::addColumn<Spans>("segments");
    QTest::addColumn<Spans>("drawn");

    QTest::newRow("3 s apart: joined")
        << Spans{{100, 200}, {203, 300}} << Spans{{100, 200}, {200, 300}};
    QTest::newRow("5 s apart: joined")
        << Spans{{100, 200}, {205, 300}} << Spans{{100, 200}, {200, 300}};
    QTest::newRow("6 s apart: visible gap")
        << Spans{{100, 200}, {206, 300}} << Spans{{100, 200}, {206, 300}};
    QTest::newRow("first segment at 4 s: drawn from 0") << Spans{{4, 60}} << Spans{{0, 60}};
    QTest::newRow("first segment at 6 s: drawn from 6") << Spans{{6, 60}} << Spans{{6, 60}};
    QTest::newRow("overlapping: not joined backwards")
        << Spans{{100, 200}, {150, 300}} << Spans{{100, 200}, {150, 300}};
    QTest::newRow("touching: joined at the same time")
        << Spans{{100, 200}, {200, 300}} << Spans{{100, 200}, {200, 300}};
    QTest::newRow("empty kind") << Spans{} << Spans{};
}

void TimeLineMathTest::gapRule()
{
    QFETCH(Spans, segments);
    QFETCH(Spans, drawn);
    QCOMPARE(drawnSegmentsOfKind(segments), drawn);
}

// An alarm that starts just after a recording's end is a kind of its own: it is not
// drawn back to the recording. Each kind starts again from midnight.
void TimeLineMathTest::gapRuleAcrossKinds()
{
    // If the kinds shared one previous end, the alarm at 2003 would be drawn from 2000. Its own
    // previous end is 9, so it stays at 2003, while the alarm at 3 is still drawn from 0.
    TimeLineRows rows;
    rows.setKindColor(0, 0, Qt::green);
    rows.setKindColor(0, 2, Qt::red);
    rows.addSegment(0, 0, 1000, 2000);
    rows.addSegment(0, 2, 3, 9);       // the alarm kind's first span, within 5 s of midnight
    rows.addSegment(0, 2, 2003, 2006); // 3 s after the recording, but another kind
    QVector<std::tuple<QColor, int, int>> visited;
    rows.visitSpans(0, 0, 86400, [&](const QColor& c, int s, int e) { visited.append({c, s, e}); });
    // The order is part of the check: spans of kind 0 come before those of kind 2 although an
    // alarm starts earlier in the day. A painter that follows this order puts alarms on top of
    // recordings.
    const QVector<std::tuple<QColor, int, int>> expected = {
        {QColor(Qt::green), 1000, 2000}, {QColor(Qt::red), 0, 9}, {QColor(Qt::red), 2003, 2006}};
    QCOMPARE(visited, expected);

    // Only the spans that meet the asked band are visited.
    visited.clear();
    // The band from 1500 to 1600 selects spans but does not cut them: the recording is reported
    // with its full 1000 to 2000.
    rows.visitSpans(0, 1500, 1600, [&](const QColor& c, int s, int e) {
        visited.append({c, s, e});
    });
    QCOMPARE(visited, (QVector<std::tuple<QColor, int, int>>{{QColor(Qt::green), 1000, 2000}}));
}

// Step and zoom factor go together. Step times majors is 86400 in each row, and the factor is 7200
// divided by the step, for example 7200 / 300 = 24. This keeps labels about equally far apart: in
// a 1000 px viewport roughly 80 px at level 0 and 83 px at level 4. Changing one number alone
// would crowd or spread the labels.
void TimeLineMathTest::axisStepsAndLabels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("majors");
    QTest::addColumn<int>("factor");
    QTest::addColumn<QString>("firstStepLabel");
    QTest::newRow("level 0: 2 h") << 0 << 7200 << 12 << 1 << "02:00";
    QTest::newRow("level 1: 1 h") << 1 << 3600 << 24 << 2 << "01:00";
    QTest::newRow("level 2: 30 min") << 2 << 1800 << 48 << 4 << "00:30";
    QTest::newRow("level 3: 10 min") << 3 << 600 << 144 << 12 << "00:10";
    QTest::newRow("level 4: 5 min") << 4 << 300 << 288 << 24 << "00:05";
}

void TimeLineMathTest::axisStepsAndLabels()
{
    QFETCH(int, level);
    QFETCH(int, step);
    QFETCH(int, majors);
    QFETCH(int, factor);
    QFETCH(QString, firstStepLabel);
    QCOMPARE(axisStepSeconds(level), step);
    QCOMPARE(axisMaxMajor(level), majors);
    QCOMPARE(zoomFactor(level), factor);
    QCOMPARE(axisLabel(0), QStringLiteral("00:00"));
    QCOMPARE(axisLabel(step), firstStepLabel);
    // The end of the day wraps round to 00:00 and is not shown as 24:00. Just before it the label
    // is cut down to the minute, so 86399.9 s gives 23:59.
    QCOMPARE(axisLabel(86400), QStringLiteral("00:00"));
    QCOMPARE(axisLabel(86399.9), QStringLiteral("23:59"));
}

// A position outside the visible band is moved to its nearest edge before it becomes a time. At
// level 4 with scroll 11500 the left edge is plot x 11518, and (11518 - 18) / 23964 of the day is
// 41462 s; the right edge, 12482, gives 44937 s. When scrolled, the limits are therefore the times
// on show and not 00:00 and 24:00.
void TimeLineMathTest::cursorLimits_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("canvasX");
    QTest::addColumn<int>("time");

    QTest::newRow("left of the band: 00:00") << 0 << 1000 << 0 << 3 << 0;
    QTest::newRow("right of the band: 24:00") << 0 << 1000 << 0 << 995 << 86400;
    QTest::newRow("mid-band") << 0 << 1000 << 0 << 500 << 43200;
    QTest::newRow("level 4 scrolled: left of the band: the band's edge")
        << 4 << 1000 << 11500 << 11400 << 41462;
    QTest::newRow("level 4 scrolled: right of the band: the band's edge")
        << 4 << 1000 << 11500 << 12600 << 44937;
    QTest::newRow("viewport not yet shown") << 0 << 0 << 0 << 50 << 0;
    QTest::newRow("viewport narrower than the margins") << 0 << 30 << 0 << 15 << 0;
}

void TimeLineMathTest::cursorLimits()
{
    QFETCH(int, zoom);
    QFETCH(int, width);
    QFETCH(int, scroll);
    QFETCH(int, canvasX);
    QFETCH(int, time);
    // The cast drops the fraction, so the table holds whole seconds: 44937.8 is listed as 44937.
    QCOMPARE(static_cast<int>(cursorTimeAt(canvasX, zoom, width, scroll)), time);
}

void TimeLineMathTest::cursorVisibility_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<bool>("visible");

    // A viewport 1000 px wide: at level 0 the band shows 00:00 to 24:00 exactly.
    QTest::newRow("00:00 at the band's left end") << 0 << 0 << 0.0 << true;
    QTest::newRow("24:00 at the band's right end") << 0 << 0 << 86400.0 << true;
    QTest::newRow("before 00:00") << 0 << 0 << -0.5 << false;
    QTest::newRow("after 24:00") << 0 << 0 << 86400.5 << false;
    // The plot is 24000 px wide and 24:00 lies at 23982; less the scroll of 23000 that is 982,
    // exactly the right end of the band.
    QTest::newRow("level 4 scrolled to the end: 24:00 shown") << 4 << 23000 << 86400.0 << true;
    QTest::newRow("level 4 scrolled to the end: 00:00 not shown") << 4 << 23000 << 0.0 << false;
    QTest::newRow("level 4 at the start: 24:00 not shown") << 4 << 0 << 86400.0 << false;
}

void TimeLineMathTest::cursorVisibility()
{
    QFETCH(int, zoom);
    QFETCH(int, scroll);
    QFETCH(double, seconds);
    QFETCH(bool, visible);
    QCOMPARE(cursorVisible(seconds, zoom, 1000, scroll), visible);
}

// With width 0 the plot has no room even for its margins. Zooming in must still raise the level,
// up to 4, while scroll and time stay at 0 and no cursor shows.
void TimeLineMathTest::wheelZoomAtWidthZero()
{
    for (int level = 0; level < kZoomLevels; ++level) {
        const WheelZoom in = wheelZoom(level, 120, 10, 0, 0);
        QCOMPARE(in.level, qMin(level + 1, 4));
        QCOMPARE(in.scroll, 0);
        QCOMPARE(timeAtPlotX(100, plotWidth(level, 0)), 0.0);
        QVERIFY(!cursorVisible(0, level, 0, 0));
    }
}

// The canvas is as high as the viewport or as 25 px of axis plus 26 px per row, whichever is more:
// 16 rows need 25 + 416 = 441, but 4 rows need only 129 and so fill the 148. Its width is the
// viewport's times the zoom factor, and the scroll range is the difference, 19200 - 800 = 18400 at
// level 4.
void TimeLineMathTest::sizes_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<int>("maxScroll");

    QTest::newRow("4 rows at level 0") << 0 << 800 << 148 << 4 << QSize(800, 148) << 0;
    QTest::newRow("16 rows scroll vertically") << 0 << 800 << 148 << 16 << QSize(800, 441) << 0;
    QTest::newRow("level 4: 24 widths, scroll range 23 widths")
        << 4 << 800 << 148 << 4 << QSize(19200, 148) << 18400;
    QTest::newRow("not yet shown") << 3 << 0 << 0 << 1 << QSize(0, 51) << 0;
    QTest::newRow("no rows") << 0 << 800 << 0 << 0 << QSize(800, 25) << 0;
}

void TimeLineMathTest::sizes()
{
    QFETCH(int, level);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, rows);
    QFETCH(QSize, canvas);
    QFETCH(int, maxScroll);
    QCOMPARE(canvasSize(level, width, height, rows), canvas);
    // The plot is as wide as the canvas but keeps its 25 px however many rows there are. The end
    // mask takes the viewport's width instead and so does not grow with the zoom.
    QCOMPARE(plotSize(level, width), QSize(canvas.width(), 25));
    QCOMPARE(endMaskSize(width), QSize(width, 10));
    QCOMPARE(maxHorizontalScroll(level, width), maxScroll);
}

// No application object is created, which is enough for plain values such as QColor and QSize. A
// test that needs a widget can't be added under this macro.
QTEST_APPLESS_MAIN(TimeLineMathTest)
#include "tst_timelinemath.moc"
