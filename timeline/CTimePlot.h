#pragma once

#include <qwt_plot.h>

// The day axis of the time line: the top x axis of a plot, 0 to 86400 s, labelled
// "hh:mm" in white. It is laid out so that time 0 and 86400 sit timeline::kMargin px
// inside its two ends, which the time line's arithmetic (timeline::plotXOfTime) relies
// on; the plot canvas itself takes no room.
class CTimePlot : public QwtPlot
{
    Q_OBJECT
public:
    explicit CTimePlot(QWidget* parent = nullptr);

    // Axis ticks and step for a zoom level (12 x factor major intervals, one every
    // 7200 / factor seconds).
    void setZoomLevel(int level);

protected:
    void updateLayout() override;
};
