#pragma once

#include <qwt_scale_draw.h>

#include <QTime>

// Labels the day axis "hh:mm": the base time plus the value in whole seconds.
//
// Zoomed in, the axis is up to 24 viewport widths wide with 288 labels; it draws only
// the ticks and labels that meet the painter's clip, so that a repaint of a few
// pixels (the cursor moving under the axis) does not lay out every label.
class TimeScaleDraw : public QwtScaleDraw
{
public:
    explicit TimeScaleDraw(const QTime& base = QTime(0, 0));
    QwtText label(double value) const override;
    void draw(QPainter* painter, const QPalette& palette) const override;

private:
    QTime m_base;
};
