#pragma once

#include <qwt_scale_draw.h>

#include <QTime>

// Labels the day axis "hh:mm": the base time plus the value in whole seconds.
class TimeScaleDraw : public QwtScaleDraw
{
public:
    explicit TimeScaleDraw(const QTime& base = QTime(0, 0));
    QwtText label(double value) const override;

private:
    QTime m_base;
};
