#pragma once

#include "MonthGrid.h"
#include "RecordCounter.h"

#include <QDate>
#include <QVector>
#include <QWidget>

class QToolButton;

// The date picker's day grid: 42 day buttons, 6 rows of 7 from Sunday, showing one
// month with the neighbouring months' days in grey. A click selects a day (a grey day
// also moves the grid to its month), reports it, writes the operation-log entry
// "Changed the play date" once per new date and refreshes the record marks.
class CDateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CDateWidget(QWidget* parent = nullptr, RecordCounter counter = RecordCounter());

    void showMonth(const QDate& date);
    QDate selectedDate() const { return m_selected; }
    QDate shownMonth() const { return m_grid.shownMonth; }
    const monthgrid::MonthGrid& grid() const { return m_grid; }
    QToolButton* dayButton(int index) const { return m_buttons.value(index); }
    // Whether button i carries the with-recordings look.
    bool isMarked(int index) const { return m_marked.value(index); }

signals:
    void changedMonthInfo(const QDate& shownMonth);
    void updateDate(const QDate& selected);

public slots:
    void onSelectMonth(int step);
    void onBtnClicked(int index);
    void onUpdateRecord();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyLook(int index);

    RecordCounter m_counter;
    QVector<QToolButton*> m_buttons;
    QVector<bool> m_marked;
    monthgrid::MonthGrid m_grid;
    QDate m_selected;
    QDate m_lastLogged;
};
