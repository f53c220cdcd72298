/*
 * Paints a plan of walls into an in-memory image and returns it.
 */
#include "FloorPlan.h"

#include <QPainter>

QImage floorPlan()
{
    QImage plan(1200, 800, QImage::Format_RGB32);
    plan.fill(QColor(236, 240, 232));
    QPainter p(&plan);
    p.setPen(QPen(QColor(90, 96, 110), 8));
    // Right edge 40 + 1120 = 1160, bottom 40 + 720 = 760: inner walls end there.
    p.drawRect(40, 40, 1120, 720);
    p.drawLine(520, 40, 520, 460);
    p.drawLine(40, 460, 1160, 460);
    p.drawLine(840, 460, 840, 760);
    p.setPen(QPen(QColor(150, 170, 190), 3, Qt::DashLine));
    p.drawLine(60, 620, 820, 620);
    return plan;
}
