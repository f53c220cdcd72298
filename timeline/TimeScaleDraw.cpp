#include "TimeScaleDraw.h"

#include "TimeLineMath.h"

TimeScaleDraw::TimeScaleDraw(const QTime& base) : m_base(base)
{
    setTickLength(QwtScaleDiv::MinorTick, 2);
    setTickLength(QwtScaleDiv::MediumTick, 4);
    setTickLength(QwtScaleDiv::MajorTick, 6);
    setSpacing(2);
}

QwtText TimeScaleDraw::label(double value) const
{
    if (m_base == QTime(0, 0))
        return QwtText(timeline::axisLabel(value));
    return QwtText(m_base.addSecs(static_cast<int>(value)).toString(QStringLiteral("hh:mm")));
}
