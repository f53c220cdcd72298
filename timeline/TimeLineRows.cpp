#include "TimeLineRows.h"

#include <algorithm>
#include <limits>

using timeline::TimeSegment;

TimeLineRows::Kind* TimeLineRows::kindOf(int row, int kind)
{
    if (row < 0)
        return nullptr;
    return &m_rows[row][kind];
}

void TimeLineRows::setKindColor(int row, int kind, const QColor& color)
{
    if (Kind* k = kindOf(row, kind))
        k->color = color;
}

void TimeLineRows::addSegment(int row, int kind, int start, int end)
{
    if (Kind* k = kindOf(row, kind)) {
        k->segments.append({start, end});
        k->drawnValid = false;
    }
}

void TimeLineRows::clearSegments()
{
    for (Row& row : m_rows)
        for (Kind& kind : row) {
            kind.segments.clear();
            kind.drawnValid = false;
        }
}

QVector<TimeSegment> TimeLineRows::segments(int row, int kind) const
{
    return m_rows.value(row).value(kind).segments;
}

void TimeLineRows::prepare(const Kind& kind)
{
    if (kind.drawnValid)
        return;
    kind.drawn = timeline::drawnSegmentsOfKind(kind.segments);
    // A reversed span covers [end, start]; sort by the lower end.
    std::stable_sort(kind.drawn.begin(), kind.drawn.end(),
                     [](const TimeSegment& a, const TimeSegment& b) {
                         return std::min(a.start, a.end) < std::min(b.start, b.end);
                     });
    // Spans of one kind share a colour: where one starts before the previous one ends
    // they fill the same pixels as their union, so they are kept as one. (A reversed
    // span fills 1 px at its start and stays as it is.)
    QVector<TimeSegment> merged;
    merged.reserve(kind.drawn.size());
    for (const TimeSegment& s : std::as_const(kind.drawn)) {
        TimeSegment* last = merged.isEmpty() ? nullptr : &merged.last();
        if (last && last->start <= last->end && s.start <= s.end && s.start <= last->end)
            last->end = std::max(last->end, s.end);
        else
            merged.append(s);
    }
    kind.drawn = merged;
    kind.runningMaxEnd.resize(kind.drawn.size());
    int high = std::numeric_limits<int>::min();
    for (int i = 0; i < kind.drawn.size(); ++i) {
        high = std::max(high, std::max(kind.drawn[i].start, kind.drawn[i].end));
        kind.runningMaxEnd[i] = high;
    }
    kind.drawnValid = true;
}

void TimeLineRows::visitSpans(int row, double from, double to, const SpanVisitor& visit) const
{
    const auto rowIt = m_rows.constFind(row);
    if (rowIt == m_rows.constEnd())
        return;
    for (const Kind& kind : *rowIt) {
        prepare(kind);
        // The first span whose running maximum end reaches `from`; every span before it
        // ends before the band.
        auto first = std::lower_bound(kind.runningMaxEnd.cbegin(), kind.runningMaxEnd.cend(), from,
                                      [](int end, double t) { return end < t; });
        for (int i = int(first - kind.runningMaxEnd.cbegin()); i < kind.drawn.size(); ++i) {
            const TimeSegment& s = kind.drawn[i];
            if (std::min(s.start, s.end) > to)
                break;
            if (std::max(s.start, s.end) >= from)
                visit(kind.color, s.start, s.end);
        }
    }
}
