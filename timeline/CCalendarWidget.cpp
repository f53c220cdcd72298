/*
 * Stacks the month header, the weekday names and the day grid without gaps, and wires header and
 * grid to each other. A step in the header goes to the grid, a month change caused by a click in
 * the grid goes back to the header, and the chosen day is passed on as this widget's own
 * updateDate. Selection and marks live in the grid, to which the calls here are handed.
 */
#include "CCalendarWidget.h"

#include "CDateWidget.h"
#include "CMonthSelectWidget.h"
#include "CWeekWidget.h"

#include <QGridLayout>

CCalendarWidget::CCalendarWidget(QWidget* parent, RecordCounter counter) : QWidget(parent)
{
    // An empty counter may be passed on, as the grid puts the default one in its place.
    m_dateWidget = new CDateWidget(this, std::move(counter));
    m_monthSelect = new CMonthSelectWidget(this);
    m_weekWidget = new CWeekWidget(this);
    m_monthSelect->setFixedHeight(20);
    m_monthSelect->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_weekWidget->setFixedHeight(18);
    m_weekWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_monthSelect, 0, 0);
    layout->addWidget(m_weekWidget, 1, 0);
    layout->addWidget(m_dateWidget, 2, 0);
    connect(m_monthSelect, &CMonthSelectWidget::selectMonth, m_dateWidget,
            &CDateWidget::onSelectMonth);
    // This is the grid's changedMonthInfo; the signal of the same name that onSetCurrentDate emits
    // is a separate one and does not reach the header from here.
    connect(m_dateWidget, &CDateWidget::changedMonthInfo, m_monthSelect,
            &CMonthSelectWidget::onChangedMonthInfo);
    connect(m_dateWidget, &CDateWidget::updateDate, this, &CCalendarWidget::updateDate);
    // Comes after the connections, so signals sent by the header at this point already reach the
    // grid.
    m_monthSelect->showInitialMonth();
}

QDate CCalendarWidget::selectedDate() const
{
    return m_dateWidget->selectedDate();
}

void CCalendarWidget::onUpdateRecord()
{
    m_dateWidget->onUpdateRecord();
}

void CCalendarWidget::onSetCurrentDate(const QDate& date)
{
    emit changedMonthInfo(date);
}

#include "moc_CCalendarWidget.cpp"
