#include "CWeekWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

namespace {

// Room between two weekday names.
constexpr int kNameGap = 4;

} // namespace

CWeekWidget::CWeekWidget(QWidget* parent) : QWidget(parent)
{
    const QStringList names = {tr("Sun"),  tr("Mon"), tr("Tues"), tr("Wed"),
                               tr("Thur"), tr("Fri"), tr("Sat")};
    // Dark names on the light row, small enough that each stands apart from the next in
    // columns as wide as the day buttons under them.
    setStyleSheet(QStringLiteral("QLabel{color:rgb(0,0,0);font-size:8pt;}"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QList<QLabel*> labels;
    int widest = 0;
    for (int column = 0; column < names.size(); ++column) {
        auto* label = new QLabel(names.at(column), this);
        label->setFixedHeight(18);
        label->setAlignment(Qt::AlignCenter);
        label->ensurePolished();
        widest = qMax(widest, label->fontMetrics().horizontalAdvance(names.at(column)));
        layout->addWidget(label, 0, column);
        layout->setColumnStretch(column, 1);
        labels.append(label);
    }
    for (QLabel* label : labels)
        label->setMinimumWidth(widest + kNameGap);
}

void CWeekWidget::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor(193, 193, 193));
}

#include "moc_CWeekWidget.cpp"
