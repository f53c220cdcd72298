#include "CTimePlot.h"

#include "TimeLineMath.h"
#include "TimeScaleDraw.h"

#include <qwt_plot_canvas.h>
#include <qwt_scale_widget.h>

#include <QPalette>

CTimePlot::CTimePlot(QWidget* parent) : QwtPlot(parent)
{
    setAutoReplot(false);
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
    // The axis takes the whole plot with the day exactly kMargin px inside each end,
    // whatever the label widths asked for; the canvas lies empty under it.
    QwtScaleWidget* axis = axisWidget(QwtPlot::xTop);
    axis->setGeometry(0, 0, width(), height());
    axis->setBorderDist(timeline::kMargin, timeline::kMargin);
    canvas()->setGeometry(0, height(), width(), 0);
}

#include "moc_CTimePlot.cpp"
