/*
 * Draws a Qwt scale whose values are seconds after a base time. draw() maps the painter's clip
 * back to a range of scale values, then paints the labels, ticks and backbone that are switched
 * on, leaving out labels and ticks beyond that range. The label texts come from label(), which the
 * base class asks for when it draws a label.
 */
#include "TimeScaleDraw.h"

#include "TimeLineMath.h"
#include "core/TimeTexts.h"

#include <qwt_scale_map.h>

#include <QPainter>
#include <QPalette>

#include <limits>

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
    // The value is cut to whole seconds and added to the base: base 08:00 and value 3600 read
    // "09:00".
    return QwtText(timeText(m_base.addSecs(static_cast<int>(value)), QStringLiteral("hh:mm")));
}

void TimeScaleDraw::draw(QPainter* painter, const QPalette& palette) const
{
    // The values whose ticks or labels can reach the clip: a label's half width past
    // either side.
    double low = -std::numeric_limits<double>::infinity();
    // The infinite limits stay when the painter has no clip, so the whole scale is drawn.
    double high = std::numeric_limits<double>::infinity();
    if (painter->hasClipping()) {
        const QRectF clip = painter->clipBoundingRect();
        const double reach = painter->fontMetrics().horizontalAdvance(QStringLiteral("00:00"));
        const double a = scaleMap().invTransform(clip.left() - reach);
        const double b = scaleMap().invTransform(clip.right() + reach);
        // A scale map may run in either direction, so the two ends are put in order before they
        // are compared with.
        low = std::min(a, b);
        high = std::max(a, b);
    }
    const QwtScaleDiv& div = scaleDiv();
    // div.contains also drops ticks that lie outside the scale's own interval.
    auto inReach = [&](double v) { return v >= low && v <= high && div.contains(v); };

    painter->save();
    if (hasComponent(QwtAbstractScaleDraw::Labels)) {
        painter->setPen(palette.color(QPalette::Text));
        for (double v : div.ticks(QwtScaleDiv::MajorTick))
            if (inReach(v))
                drawLabel(painter, v);
    }
    QPen pen = painter->pen();
    pen.setColor(palette.color(QPalette::WindowText));
    pen.setWidth(penWidth());
    pen.setCosmetic(false);
    painter->setPen(pen);
    if (hasComponent(QwtAbstractScaleDraw::Ticks))
        for (int type = QwtScaleDiv::MinorTick; type < QwtScaleDiv::NTickTypes; ++type) {
            const double length = tickLength(QwtScaleDiv::TickType(type));
            if (length <= 0.0)
                continue;
            for (double v : div.ticks(type))
                if (inReach(v))
                    drawTick(painter, v, length);
        }
    if (hasComponent(QwtAbstractScaleDraw::Backbone))
        drawBackbone(painter);
    painter->restore();
}
