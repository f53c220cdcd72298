/*
 * Edits the begin and end of DST, both either as week rules (month, week, weekday) or as calendar
 * dates, each with a time. setDSTTime loads two rules and sets the mode; the constructor selects
 * none, so that call belongs before the dialog is used. The loaded rules are kept, and a change of
 * mode refills the weekday and date fields from them. getDSTTime reads the widgets back into the
 * kept rules and hands out copies.
 */
#include "CDSTSettingDlg.h"

#include "widgets/CalendarPopup.h"
#include "widgets/DayField.h"
#include "widgets/FramelessDialogFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace dstmath {

// Day 0, which is Sunday in a week rule, is taken as 1 so that it still forms a date. An invalid
// date, such as one with month 0, gives way to the fallback. The result is then held within
// today's year: with today in 2024, 29 March 2020 becomes 1 January 2024.
QDate ruleDate(const DstRule& rule, const QDate& fallback, const QDate& today)
{
    QDate date(rule.year, rule.month, rule.day == 0 ? 1 : rule.day);
    if (!date.isValid())
        date = fallback;
    const QDate first(today.year(), 1, 1);
    const QDate last(today.year(), 12, 31);
    return date < first ? first : date > last ? last : date;
}

// Keeps the index within the combo's seven items: 5 stays Friday, while 15, a day of the month
// from a date rule, becomes 6, Saturday.
int weekdayItem(int day)
{
    return day >= 7 ? 6 : day;
}

} // namespace dstmath

namespace {

const char* const kMonths[] = {QT_TRANSLATE_NOOP("CDSTSettingDlg", "January"),
                               QT_TRANSLATE_NOOP("CDSTSettingDlg", "February"),
                               QT_TRANSLATE_NOOP("CDSTSettingDlg", "March"),
                               QT_TRANSLATE_NOOP("CDSTSettingDlg", "April"),
                               QT_TRANSLATE_NOOP("CDSTSettingDlg", "May"),
                               QT_TRANSLATE_NOOP("CDSTSettingDlg", "June"),
                               QT_TRANSLATE_NOOP("CDSTSettingDlg", "July"),
                               QT_TRANSLATE_NOOP("CDSTSettingDlg", "August"),
                               QT_TRANSLATE_NOOP("CDSTSettingDlg", "September"),
                               QT_TRANSLATE_NOOP("CDSTSettingDlg", "October"),
                               QT_TRANSLATE_NOOP("CDSTSettingDlg", "November"),
                               QT_TRANSLATE_NOOP("CDSTSettingDlg", "December")};
// The item's index plus 1 is the rule's week, so "Last" is 5; week 0 is left free to mark a
// calendar date.
const char* const kWeeks[] = {
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "First"), QT_TRANSLATE_NOOP("CDSTSettingDlg", "Second"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "Third"), QT_TRANSLATE_NOOP("CDSTSettingDlg", "Fourth"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "Last")};
const char* const kWeekdays[] = {QT_TRANSLATE_NOOP("CDSTSettingDlg", "Sunday"),
                                 QT_TRANSLATE_NOOP("CDSTSettingDlg", "Monday"),
                                 QT_TRANSLATE_NOOP("CDSTSettingDlg", "Tuesday"),
                                 QT_TRANSLATE_NOOP("CDSTSettingDlg", "Wednesday"),
                                 QT_TRANSLATE_NOOP("CDSTSettingDlg", "Thursday"),
                                 QT_TRANSLATE_NOOP("CDSTSettingDlg", "Friday"),
                                 QT_TRANSLATE_NOOP("CDSTSettingDlg", "Saturday")};

} // namespace

CDSTSettingDlg::CDSTSettingDlg(QWidget* parent, QDate today)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_today(today)
{
    setWindowTitle(tr("DST setting"));
    new FramelessDialogFrame(this);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(20);
    column->setContentsMargins(20, 45, 20, 20);
    auto* modes = new QHBoxLayout;
    m_week = new QRadioButton(tr("Week"), this);
    m_week->setObjectName(QStringLiteral("radioButtonWeek"));
    m_date = new QRadioButton(tr("Date"), this);
    m_date->setObjectName(QStringLiteral("radioButtonDate"));
    modes->addStretch(1);
    modes->addWidget(m_week);
    modes->addWidget(m_date);
    modes->addStretch(1);
    column->addLayout(modes);
    // The rows keep their fields' own widths, centred: in date mode the label
    // stays beside its date instead of the columns spreading over the width.
    auto* grid = new QGridLayout;
    grid->setSpacing(20);
    auto* rows = new QHBoxLayout;
    rows->addStretch(1);
    rows->addLayout(grid);
    rows->addStretch(1);
    column->addLayout(rows);
    int r = 0;
    // Each row gets the fields of both modes in cells of their own; showMode later hides one set.
    for (const auto& [caption, prefix, row] : {std::tuple{QT_TR_NOOP("Begin"), "Begin", &m_begin},
                                               std::tuple{QT_TR_NOOP("End"), "End", &m_end}}) {
        grid->addWidget(new QLabel(tr(caption), this), r, 0);
        *row = makeRow(prefix);
        grid->addWidget(row->month, r, 1);
        grid->addWidget(row->week, r, 2);
        grid->addWidget(row->weekday, r, 3);
        grid->addWidget(row->date, r, 4);
        grid->addWidget(row->time, r, 5);
        ++r;
    }
    auto* buttons = new QHBoxLayout;
    auto* ok = new QToolButton(this);
    ok->setText(tr("OK"));
    ok->setObjectName(QStringLiteral("toolButtonOK"));
    auto* cancel = new QToolButton(this);
    cancel->setText(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("toolButtonCancel"));
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addStretch(1);
    connect(ok, &QToolButton::clicked, this, &CDSTSettingDlg::onSaveConfig);
    connect(cancel, &QToolButton::clicked, this, &QDialog::reject);
    // One connection serves both directions: the two buttons share a parent and exclude each
    // other, so choosing "Date" toggles this one off.
    connect(m_week, &QRadioButton::toggled, this, &CDSTSettingDlg::onSelectWeek);
}

CDSTSettingDlg::Row CDSTSettingDlg::makeRow(const char* prefix)
{
    auto combo = [this, prefix](const char* kind, const auto& texts) {
        auto* c = new QComboBox(this);
        c->setObjectName(QStringLiteral("comboBox%1%2").arg(prefix, kind));
        for (const char* text : texts)
            c->addItem(tr(text));
        return c;
    };
    Row row{combo("Month", kMonths), combo("Week", kWeeks), combo("Weekday", kWeekdays),
            new QDateEdit(this), new QTimeEdit(this)};
    row.date->setObjectName(QStringLiteral("dateEdit%1").arg(prefix));
    dayfield::holdCalendarDays(row.date);
    calendarpopup::enable(row.date);
    row.date->setCurrentSection(QDateTimeEdit::MonthSection);
    // The same year limits as in ruleDate, so the field takes that function's result unchanged.
    row.date->setDateRange(QDate(m_today.year(), 1, 1), QDate(m_today.year(), 12, 31));
    row.time->setObjectName(QStringLiteral("timeEdit%1").arg(prefix));
    row.time->setDisplayFormat(QStringLiteral("hh:mm"));
    return row;
}

void CDSTSettingDlg::showMode(bool week)
{
    // Everything of the old mode goes before anything of the new one shows: a
    // field shown beside the old mode's would widen the dialog for good.
    QList<QWidget*> weekFields, dateFields;
    for (const Row* row : {&m_begin, &m_end}) {
        weekFields << row->month << row->week << row->weekday;
        dateFields << row->date;
    }
    for (QWidget* field : week ? dateFields : weekFields)
        field->hide();
    for (QWidget* field : week ? weekFields : dateFields)
        field->show();
}

// Runs in both modes, so the hidden date fields are ready for a switch. Unusable rules fall back
// to 1 May and 1 October.
void CDSTSettingDlg::setDates()
{
    m_begin.date->setDate(dstmath::ruleDate(m_beginRule, QDate(m_today.year(), 5, 1), m_today));
    m_end.date->setDate(dstmath::ruleDate(m_endRule, QDate(m_today.year(), 10, 1), m_today));
}

// A null pointer on either side leaves everything unchanged. The begin rule alone decides the mode
// for both rows.
void CDSTSettingDlg::setDSTTime(const DstRule* begin, const DstRule* end)
{
    if (!begin || !end)
        return;
    m_beginRule = *begin;
    m_endRule = *end;
    const bool week = begin->week != 0;
    {
        // Blocked so that onSelectWeek doesn't run in the middle of loading; the lines below do
        // its work. Both setChecked calls are needed: Qt ignores unchecking the checked button of
        // an exclusive pair, so going to dates works by checking m_date.
        const QSignalBlocker blockWeek(m_week);
        m_week->setChecked(week);
        m_date->setChecked(!week);
    }
    showMode(week);
    for (const auto& [row, rule] : {std::pair{&m_begin, begin}, std::pair{&m_end, end}}) {
        row->month->setCurrentIndex(rule->month - 1);
        if (week) {
            row->week->setCurrentIndex(rule->week - 1);
            row->weekday->setCurrentIndex(dstmath::weekdayItem(rule->day));
        }
        row->time->setTime(QTime(rule->hour, rule->minute, 0));
    }
    setDates();
}

// Refills weekdays and dates from the kept rules, so edits made to them since the last load or
// read are dropped. Month, week and time stay as shown.
void CDSTSettingDlg::onSelectWeek(bool on)
{
    showMode(on);
    if (on) {
        m_begin.weekday->setCurrentIndex(dstmath::weekdayItem(m_beginRule.day));
        m_end.weekday->setCurrentIndex(dstmath::weekdayItem(m_endRule.day));
    }
    setDates();
}

// The inverse of setDSTTime: March, "Last", Sunday reads as month 3, week 5, day 0, while a date
// gives week 0 and its day of the month.
DstRule CDSTSettingDlg::read(const Row& row) const
{
    const bool week = m_week->isChecked();
    DstRule rule;
    rule.hour = row.time->time().hour();
    rule.minute = row.time->time().minute();
    rule.month = week ? row.month->currentIndex() + 1 : row.date->date().month();
    rule.week = week ? row.week->currentIndex() + 1 : 0;
    rule.day = week ? row.weekday->currentIndex() : row.date->date().day();
    // Taken from the date field in week mode too, whose range holds it to today's year.
    rule.year = row.date->date().year();
    return rule;
}

// The kept rules are updated even when a pointer is null; the copies are made only when both are
// given.
void CDSTSettingDlg::getDSTTime(DstRule* begin, DstRule* end)
{
    m_beginRule = read(m_begin);
    m_endRule = read(m_end);
    if (begin && end) {
        *begin = m_beginRule;
        *end = m_endRule;
    }
}

#include "moc_CDSTSettingDlg.cpp"
