// "DST setting": when daylight saving begins and ends, by week (month, week of
// the month, weekday, time) or by date (a date of this year and a time).
#pragma once

#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QRadioButton;
class QTimeEdit;

// One rule as the record holds it (six 32-bit fields).
struct DstRule
{
    int year = 0, month = 0, week = 0, day = 0, hour = 0, minute = 0;
    bool operator==(const DstRule& o) const
    {
        return year == o.year && month == o.month && week == o.week && day == o.day &&
               hour == o.hour && minute == o.minute;
    }
};

namespace dstmath {
// The date a rule's date field shows: its date (day 0 taken as 1), else
// `fallback`, pulled into the year of `today`.
QDate ruleDate(const DstRule& rule, const QDate& fallback, const QDate& today);
// The weekday item of a stored day (7 or more: Saturday).
int weekdayItem(int day);
} // namespace dstmath

class CDSTSettingDlg : public QDialog
{
    Q_OBJECT
public:
    // `today` decides the year the date fields accept (the PC's date by default).
    explicit CDSTSettingDlg(QWidget* parent = nullptr, QDate today = QDate::currentDate());

    void setDSTTime(const DstRule* begin, const DstRule* end);
    void getDSTTime(DstRule* begin, DstRule* end);

public slots:
    void onSelectWeek(bool on);
    void onSaveConfig() { accept(); }

private:
    struct Row
    {
        QComboBox* month;
        QComboBox* week;
        QComboBox* weekday;
        QDateEdit* date;
        QTimeEdit* time;
    };
    Row makeRow(const char* prefix);
    void showMode(bool week);
    void setDates();
    DstRule read(const Row& row) const;

    QDate m_today;
    QRadioButton* m_week;
    QRadioButton* m_date;
    Row m_begin;
    Row m_end;
    DstRule m_beginRule;
    DstRule m_endRule;
};
