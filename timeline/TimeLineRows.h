#pragma once

#include "TimeLineMath.h"

#include <QColor>
#include <QMap>
#include <QVector>

#include <functional>

// The time line's row data: per row index, per kind number, a colour and the segments
// in the order added. Kinds are drawn in ascending kind number, so higher kinds lie
// over lower ones. For drawing, each kind keeps its drawn spans (gap rule applied)
// sorted by start, so that a paint visits only the spans that meet the visible band.
class TimeLineRows
{
public:
    // Both ignore a negative row and create the row and kind when missing.
    void setKindColor(int row, int kind, const QColor& color);
    void addSegment(int row, int kind, int start, int end);
    // Empties every kind's segments; rows, kinds and colours stay.
    void clearSegments();

    bool hasRow(int row) const { return m_rows.contains(row); }
    QVector<timeline::TimeSegment> segments(int row, int kind) const;

    // Calls visit(colour, start, end) for every drawn span of the row whose time range
    // meets [from, to], kind by kind in ascending kind number. Within a kind the spans
    // come sorted by start (they share one colour, so their order does not show).
    using SpanVisitor = std::function<void(const QColor&, int start, int end)>;
    void visitSpans(int row, double from, double to, const SpanVisitor& visit) const;

private:
    struct Kind
    {
        QColor color; // invalid until set
        QVector<timeline::TimeSegment> segments;
        // Derived on first use after a change: drawn spans sorted by their lower end,
        // and the running maximum of their upper ends.
        mutable bool drawnValid = false;
        mutable QVector<timeline::TimeSegment> drawn;
        mutable QVector<int> runningMaxEnd;
    };
    using Row = QMap<int, Kind>;

    Kind* kindOf(int row, int kind);
    static void prepare(const Kind& kind);

    QMap<int, Row> m_rows;
};
