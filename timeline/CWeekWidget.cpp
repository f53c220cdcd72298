#include "CWeekWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

CWeekWidget::CWeekWidget(QWidget* parent) : QWidget(parent)
{
    const QStringList names = {tr("Sun"),  tr("Mon"), tr("Tues"), tr("Wed"),
                               tr("Thur"), tr("Fri"), tr("Sat")};
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int column = 0; column < names.size(); ++column) {
        auto* label = new QLabel(names.at(column), this);
        label->setFixedHeight(18);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label, 0, column);
    }
}

void CWeekWidget::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor(193, 193, 193));
}
