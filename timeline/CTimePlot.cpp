#include "CTimePlot.h"

#include "TimeLineMath.h"
#include "TimeScaleDraw.h"

#include <qwt_plot_canvas.h>
#include <qwt_plot_layout.h>
#include <qwt_scale_widget.h>

#include <QPalette>

namespace {

// Gives the top axis the whole plot and the canvas no room. Qwt's own layout pass then
// finds the axis where the time line wants it and leaves it alone; were the two to
// differ, each pass would move the axis, and the move ask for the next pass.
class AxisOnlyLayout : public QwtPlotLayout
{
public:
    void activate(const QwtPlot* plot, const QRectF& plotRect, Options options) override
    {
        QwtPlotLayout::activate(plot, plotRect, options);
        setScaleRect(QwtPlot::xTop, plotRect);
        setCanvasRect(QRectF(plotRect.left(), plotRect.bottom(), plotRect.width(), 0));
    }
};

} // namespace

CTimePlot::CTimePlot(QWidget* parent) : QwtPlot(parent)
{
    setAutoReplot(false);
    setPlotLayout(new AxisOnlyLayout);
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(0, 0, 0, 0);
    setCanvasBackground(QBrush(QColor(50, 50, 50)));
    enableAxis(QwtPlot::xTop, true);
    enableAxis(QwtPlot::xBottom, false);
    enableAxis(QwtPlot::yLeft, false);
    setAxisMaxMajor(QwtPlot::xTop, timeline::axisMaxMajor(0));
    setAxisMaxMinor(QwtPlot::xTop, 2);
    setAxisScaleDraw(QwtPlot::xTop, new TimeScaleDraw(QTime(0, 0)));
    setAxisScale(QwtPlot::xTop, 0.0, timeline::kDaySeconds, timeline::axisStepSeconds(0));
    QFont font = axisFont(QwtPlot::xTop);
    font.setPointSize(8);
    setAxisFont(QwtPlot::xTop, font);
    setStyleSheet(QStringLiteral("color:white"));
    QwtScaleWidget* axis = axisWidget(QwtPlot::xTop);
    QPalette palette = axis->palette();
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::white);
    axis->setPalette(palette);
    axis->setMargin(0);
    axis->setSpacing(0);
    axis->setMinBorderDist(timeline::kMargin, timeline::kMargin);
    setAutoReplot(true);
}

void CTimePlot::setZoomLevel(int level)
{
    setAxisMaxMajor(QwtPlot::xTop, timeline::axisMaxMajor(level));
    setAxisScale(QwtPlot::xTop, 0.0, timeline::kDaySeconds, timeline::axisStepSeconds(level));
}

void CTimePlot::updateLayout()
{
    QwtPlot::updateLayout();
    // The day lies exactly kMargin px inside each end of the axis, whatever the label
    // widths asked for (a change only when Qwt set its own).
    axisWidget(QwtPlot::xTop)->setBorderDist(timeline::kMargin, timeline::kMargin);
}

#include "moc_CTimePlot.cpp"
