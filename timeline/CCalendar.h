#pragma once

#include "RecordCounter.h"

#include <QDate>
#include <QFrame>

class CArrowButton;
class QAction;
class QCalendarWidget;
class QDateTimeEdit;
class QToolButton;

// A month calendar that marks the days with recordings, on QCalendarWidget with a
// month and year header of its own (a month menu, a year editor and arrows for a month
// and a year back and forth). Nothing in the program opens it; the playback dialog uses
// the date picker (CCalendarWidget).
class CCalendar : public QFrame
{
    Q_OBJECT
public:
    explicit CCalendar(QWidget* parent = nullptr, RecordCounter counter = RecordCounter());

    QCalendarWidget* calendar() const { return m_calendar; }
    QToolButton* monthButton() const { return m_monthButton; }
    QDateTimeEdit* yearEdit() const { return m_yearEdit; }
    // The shown month's marked background (days with recordings).
    static QColor recordColor() { return QColor(20, 200, 150); }

signals:
    void clicked(const QDate& day);

public slots:
    void updateRecord();
    void onSelectedMonth(QAction* action);
    void onMonthMinus();
    void onMonthPlus();
    void onYearMinus();
    void onYearPlus();
    void onSelectedYear(const QDate& date);
    void onCurrentPageChanged(int year, int month);
    void onCurrentChanged();

private:
    RecordCounter m_counter;
    QToolButton* m_monthButton = nullptr;
    QDateTimeEdit* m_yearEdit = nullptr;
    CArrowButton* m_monthBack = nullptr;
    CArrowButton* m_monthForward = nullptr;
    CArrowButton* m_yearBack = nullptr;
    CArrowButton* m_yearForward = nullptr;
    QCalendarWidget* m_calendar = nullptr;
};
