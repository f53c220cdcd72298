#pragma once

#include "TimeLineRows.h"

#include <QImage>
#include <QScrollArea>

class CTimeCanvas;
class CTimePlot;
class CTimeWidget;

// The playback time line: one day, 00:00 to 24:00, as an axis with one row per play
// window beneath it. Each row shows coloured bars for the intervals of its kinds
// (record, alarms; higher kinds over lower ones) and a play cursor runs across the
// rows. A click or drag on the rows moves the cursor and reports the time on release;
// the wheel zooms in five steps (1, 2, 4, 12, 24 viewport widths) keeping the time
// under the pointer in place; the strip scrolls sideways and, with many rows, up and
// down while the axis band and the cursor stay.
//
// The rows are painted onto the viewport from a picture that is redrawn only when the
// data, the size, the zoom or the scroll position change, so moving the cursor (on
// the transparent canvas above) repaints little. GUI thread only.
class CTimeBar : public QScrollArea
{
    Q_OBJECT
public:
    explicit CTimeBar(QWidget* parent = nullptr);
    ~CTimeBar() override;

    // Row data; a negative row is ignored. Neither repaints by itself.
    void setRowKindColor(int row, int kind, const QColor& color);
    void addRecordSegment(int row, int kind, int start, int end);
    // Empties every row's segments; colours stay for the next day.
    void clearRecords();

    // Moves the cursor to a time of the day and emits posPlayTheTime, unless the user
    // holds the cursor.
    void setPlayTime(int seconds);
    // The cursor's time in whole seconds.
    int currentTime() const;

    // The segments and colours of every row, as drawn.
    const TimeLineRows& rows() const { return m_rows; }
    int zoomLevel() const { return m_zoom; }
    int itemCount() const { return m_rowCount; }
    bool isDragging() const { return m_dragging; }
    // Ends the user's hold on the cursor without reporting a time.
    void cancelDrag() { m_dragging = false; }
    CTimeCanvas* canvas() const { return m_canvas; }
    CTimePlot* plot() const { return m_plot; }

public slots:
    void setItemCount(int count);
    // Level 0..4; the scroll bar keeps its pixel value. Emits nothing.
    void setZoom(int level);
    void onPosTimePre();
    void onPosTheTime(int seconds);

signals:
    void posTheTime(int seconds);
    void zoomChanged(int level);
    void posPlayTheTime(int seconds);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void applyZoom(int level);
    void layoutContent();
    void placeAxis();
    void rowsChanged();
    void renderRows(QImage& picture, const QSize& size) const;

    CTimePlot* m_plot = nullptr;
    CTimeCanvas* m_canvas = nullptr;
    CTimeWidget* m_endMask = nullptr;
    TimeLineRows m_rows;
    int m_zoom = 0;
    int m_rowCount = 1;
    bool m_dragging = false;
    // The rows as last painted, for the viewport's size, zoom and scroll position.
    QImage m_rowsPicture;
    bool m_rowsPictureValid = false;
};
