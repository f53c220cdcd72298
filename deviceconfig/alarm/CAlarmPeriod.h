// "Alarm period": the week schedule dialog of the alarm pages. It edits the
// first four sections of each day of a 1176-byte WeekSchedule; sections 5 and
// 6 and the reserved words pass through unchanged. OK emits getAlarmPeriod()
// (the owner then reads period()); Cancel restores what setPeriod loaded.
// Its arithmetic lives in AlarmPeriodMath.h.
#pragma once

#include "AlarmPeriodMath.h"

#include <QByteArray>
#include <QDate>
#include <QDialog>
#include <QList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

class CAlarmPeriod : public QDialog
{
    Q_OBJECT
public:
    explicit CAlarmPeriod(QWidget* parent);

    // Loads a schedule (null: all zero) and shows today's day.
    void setPeriod(const QByteArray& schedule);
    const QByteArray& period() const { return m_working; }
    // Where "today" comes from (tests pin it).
    void setClock(std::function<QDate()> today) { m_today = std::move(today); }

signals:
    void getAlarmPeriod();

public slots:
    void onbtnOK();
    void onbtnCancel();
    void onTimeChanged(const QString& text);
    void onWeekChanged(int day);
    void onTimeStateChanged(int state);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void drawTimeLine();
    alarmperiod::Section formSection(int s) const;
    void showSection(int s, const alarmperiod::Section& value);
    void storeForm(int day);
    // The edit state: a field or box differs from what the last day switch
    // (or load) put there. Untouched sections go back as they were.
    bool fieldEdited(int field) const;
    bool boxEdited(int s) const;
    bool sectionEdited(int s) const;
    // Section s of `day` as the form has it: the edited fields and box from
    // the form, everything else as it was when the form was filled.
    alarmperiod::Section editedSection(int day, int s) const;

    QByteArray m_working;
    QByteArray m_saved;
    QByteArray m_shownWeek;   // the working schedule when the form was filled
    QStringList m_shownTexts; // the sixteen fields as filled
    QList<bool> m_shownBoxes; // the four boxes as filled
    bool m_loading = false;
    QComboBox* m_week = nullptr;
    QWidget* m_timeLinePlaceholder = nullptr;
    QToolButton* m_ok = nullptr;
    QToolButton* m_cancel = nullptr;
    QList<QCheckBox*> m_boxes;  // sections 1-4
    QList<QLineEdit*> m_fields; // 4 per section: begin h, begin m, end h, end m
    alarmperiod::Geometry m_geometry;
    std::function<QDate()> m_today = [] { return QDate::currentDate(); };
};
