/*
 * Paints a margin-wide strip at each end of its own width and nothing between them, so whatever
 * lies beneath shows through the middle.
 */
#include "CTimeWidget.h"

#include "TimeLineColors.h"
#include "TimeLineMath.h"

#include <QPainter>

CTimeWidget::CTimeWidget(QWidget* parent) : QWidget(parent)
{
    resize(timeline::kMargin, 10);
}

void CTimeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor band = timeline::colors::band();
    painter.fillRect(0, 0, timeline::kMargin, height(), band);
    painter.fillRect(width() - timeline::kMargin, 0, timeline::kMargin, height(), band);
}

#include "moc_CTimeWidget.cpp"
