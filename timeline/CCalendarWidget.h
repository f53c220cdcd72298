#pragma once

#include "RecordCounter.h"

#include <QDate>
#include <QWidget>

class CDateWidget;
class CMonthSelectWidget;
class CWeekWidget;

// The playback date picker: a month header, the weekday names and the day grid. Days
// with recordings are marked; the day the user picks is reported by updateDate. It
// does not follow the player's date: onSetCurrentDate only passes the date on.
class CCalendarWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CCalendarWidget(QWidget* parent = nullptr, RecordCounter counter = RecordCounter());

    QDate selectedDate() const;
    CDateWidget* dateWidget() const { return m_dateWidget; }
    CMonthSelectWidget* monthSelectWidget() const { return m_monthSelect; }

signals:
    void updateDate(const QDate& day);
    void selectMonth(int step);
    void changedMonthInfo(const QDate& date);

public slots:
    void onUpdateRecord();
    void onSetCurrentDate(const QDate& date);

private:
    CDateWidget* m_dateWidget = nullptr;
    CMonthSelectWidget* m_monthSelect = nullptr;
    CWeekWidget* m_weekWidget = nullptr;
};
