/*
 * Shows one month, colours the days that have recordings and keeps its header in step with the
 * calendar page. The year editor holds the first day of the shown month and links the two: a page
 * change writes that date, and a change of the date turns the page and renews the marks. The
 * circle ends because neither widget signals when it is set to what it already shows. A newly
 * selected day is passed on through clicked.
 */
#include "CCalendar.h"

#include "CArrowButton.h"
#include "MonthGrid.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

// A counter that tests false is replaced by clientRecordCounter(), so m_counter can be called
// without a check later on.
CCalendar::CCalendar(QWidget* parent, RecordCounter counter)
    : QFrame(parent), m_counter(counter ? std::move(counter) : clientRecordCounter())
{
    m_calendar = new QCalendarWidget(this);
    m_calendar->setGridVisible(true);
    m_calendar->setNavigationBarVisible(false);

    m_monthButton = new QToolButton(this);
    m_monthButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(m_monthButton);
    const QLocale locale;
    for (int month = 1; month <= 12; ++month) {
        QAction* action = menu->addAction(locale.standaloneMonthName(month));
        // The action carries the month number, so onSelectedMonth need not work it out from the
        // translated name.
        action->setData(month);
    }
    m_monthButton->setMenu(menu);

    m_yearEdit = new QDateTimeEdit(this);
    // Just the year is visible and editable. The month stays hidden in the editor's date, where
    // updateRecord reads it.
    m_yearEdit->setDisplayFormat(QStringLiteral("yyyy"));
    // With the calendar's own limits, the editor cannot name a date whose page the calendar could
    // not show.
    m_yearEdit->setDateRange(m_calendar->minimumDate(), m_calendar->maximumDate());

    m_monthBack = new CArrowButton(CArrowButton::Left, this);
    m_monthForward = new CArrowButton(CArrowButton::Right, this);
    m_yearBack = new CArrowButton(CArrowButton::Left, this);
    m_yearForward = new CArrowButton(CArrowButton::Right, this);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(m_monthBack);
    header->addWidget(m_monthButton);
    header->addWidget(m_monthForward);
    header->addStretch();
    header->addWidget(m_yearBack);
    header->addWidget(m_yearEdit);
    header->addWidget(m_yearForward);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(header);
    layout->addWidget(m_calendar);
    setStyleSheet(QStringLiteral(
        "CCalendar{background:rgb(192,192,192);}QToolButton{border:0px;background:transparent;}"
        "QToolButton::menu-indicator{image: url();}QDateTimeEdit{border:0px;background:"
        "transparent;}"));

    connect(menu, &QMenu::triggered, this, &CCalendar::onSelectedMonth);
    connect(m_yearEdit, &QDateTimeEdit::dateChanged, this, &CCalendar::onSelectedYear);
    connect(m_monthBack, &QToolButton::clicked, this, &CCalendar::onMonthMinus);
    connect(m_monthForward, &QToolButton::clicked, this, &CCalendar::onMonthPlus);
    connect(m_yearBack, &QToolButton::clicked, this, &CCalendar::onYearMinus);
    connect(m_yearForward, &QToolButton::clicked, this, &CCalendar::onYearPlus);
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this,
            &CCalendar::onCurrentPageChanged);
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, &CCalendar::onCurrentChanged);

    // Runs after the connections, so that setting the editor's date also triggers onSelectedYear
    // and with it the first marking of days.
    onCurrentPageChanged(m_calendar->yearShown(), m_calendar->monthShown());
}

void CCalendar::updateRecord()
{
    const QDate shown = m_yearEdit->date();
    const QDate first(shown.year(), shown.month(), 1);
    // Stops when the next day falls in another month: 29 February 2024 plus one day is 1 March, so
    // month lengths and leap years need no table.
    for (QDate day = first; day.month() == first.month(); day = day.addDays(1)) {
        QTextCharFormat format;
        if (monthgrid::hasRecordings(m_counter(day)))
            format.setBackground(recordColor());
        // Days without recordings are written too, with an empty format, which removes a mark left
        // from an earlier call.
        m_calendar->setDateTextFormat(day, format);
    }
}

void CCalendar::onSelectedMonth(QAction* action)
{
    m_monthButton->setText(action->text());
    // Day 1 exists in all months, so the date is valid for any menu entry. Setting it turns the
    // page through onSelectedYear.
    m_yearEdit->setDate(QDate(m_calendar->yearShown(), action->data().toInt(), 1));
}

void CCalendar::onMonthMinus()
{
    // The page change is signalled during this call, so the year editor already holds the new
    // month when updateRecord reads it. The other three arrow slots rely on the same order.
    m_calendar->showPreviousMonth();
    updateRecord();
}

void CCalendar::onMonthPlus()
{
    m_calendar->showNextMonth();
    updateRecord();
}

void CCalendar::onYearMinus()
{
    m_calendar->showPreviousYear();
    updateRecord();
}

void CCalendar::onYearPlus()
{
    m_calendar->showNextYear();
    updateRecord();
}

void CCalendar::onSelectedYear(const QDate& date)
{
    m_calendar->setCurrentPage(date.year(), date.month());
    updateRecord();
}

void CCalendar::onCurrentPageChanged(int year, int month)
{
    m_monthButton->setText(QLocale().standaloneMonthName(month, QLocale::ShortFormat));
    m_yearEdit->setDate(QDate(year, month, 1));
}

void CCalendar::onCurrentChanged()
{
    // Follows the selection, not the mouse: turning the page leaves the selected date alone and so
    // sends nothing.
    emit clicked(m_calendar->selectedDate());
}

#include "moc_CCalendar.cpp"
