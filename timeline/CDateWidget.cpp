/*
 * Keeps 42 day buttons in step with a computed month grid, the selected day and the record marks.
 * The position of a button is its index in m_grid.dates, m_buttons and m_marked alike. showMonth
 * replaces the grid and relabels the buttons, onUpdateRecord then asks the counter about the dates
 * now shown, and applyLook turns mark and text colour into a style. After a month change the marks
 * are those of the old dates until onUpdateRecord has run, so the slots here end with it.
 */
#include "CDateWidget.h"

#include "core/CClient.h"
#include "core/Settings.h"
#include "core/TimeTexts.h"

#include <QGridLayout>
#include <QPainter>
#include <QSignalMapper>
#include <QToolButton>

using telvo::LogCode;

namespace {

constexpr int kButtonSize = 22;

// The button's look: its image (with or without recordings) and the colour of its
// number. The colour goes into the style sheet: a palette colour would lose against the
// skin's text colour.
QString dayStyle(const QString& image, const QColor& text)
{
    // The three arguments are filled in together, %1 at all its places. The checked rule stands
    // last so that it wins over the hover rule when the mouse is over the selected day.
    return QStringLiteral("QToolButton{border:0px;border-image:url(%1/button/%2);color:%3}"
                          "QToolButton:hover{border:0px;border-image:url(%1/button/daymove.png)}"
                          "QToolButton:checked{border:0px;border-image:url(%1/button/dayover.png);"
                          "color:rgb(250,250,250)}")
        .arg(skinDir(), image, text.name());
}

} // namespace

CDateWidget::CDateWidget(QWidget* parent, RecordCounter counter)
    : QWidget(parent), m_counter(counter ? std::move(counter) : clientRecordCounter()),
      m_selected(QDate::currentDate())
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(3, 0, 4, 1);
    layout->setSpacing(0);
    auto* mapper = new QSignalMapper(this);
    for (int i = 0; i < monthgrid::kButtons; ++i) {
        auto* button = new QToolButton(this);
        button->setFixedSize(kButtonSize, kButtonSize);
        button->setCheckable(true);
        // Columns as wide as the weekday names above them, the button in the middle.
        layout->addWidget(button, i / monthgrid::kColumns, i % monthgrid::kColumns,
                          Qt::AlignCenter);
        // clicked does not say which button it came from; the mapper turns the sender into its
        // index for onBtnClicked.
        connect(button, &QToolButton::clicked, mapper, QOverload<>::of(&QSignalMapper::map));
        mapper->setMapping(button, i);
        m_buttons.append(button);
        m_marked.append(false);
    }
    for (int column = 0; column < monthgrid::kColumns; ++column)
        layout->setColumnStretch(column, 1);
    connect(mapper, &QSignalMapper::mappedInt, this, &CDateWidget::onBtnClicked);
    // applyLook takes the text colour from m_grid, so the grid must be filled first. The day
    // numbers are not set here but in showMonth.
    m_grid = monthgrid::monthGrid(QDate::currentDate());
    for (int i = 0; i < monthgrid::kButtons; ++i)
        applyLook(i);
}

void CDateWidget::showMonth(const QDate& date)
{
    m_grid = monthgrid::monthGrid(date);
    for (int i = 0; i < monthgrid::kButtons; ++i) {
        QToolButton* button = m_buttons[i];
        const bool inMonth = monthgrid::inShownMonth(m_grid, i);
        const QDate day = m_grid.dates.at(i);
        button->setCheckable(true); // so that setChecked(false) also clears a grey day
        // A selected day that appears as a grey day of a neighbouring month is not shown as
        // checked.
        button->setChecked(inMonth && day == m_selected);
        button->setCheckable(inMonth);
        button->setText(QString::number(day.day()));
        applyLook(i);
    }
}

void CDateWidget::onSelectMonth(int step)
{
    // Steps other than -1, 0 and 1 leave the month as it is, but the marks are still refreshed.
    // m_selected does not change here, so the chosen day shows as checked again when its month
    // comes back.
    switch (step) {
    case -1:
        showMonth(m_grid.shownMonth.addMonths(-1));
        break;
    case 0:
        showMonth(QDate::currentDate());
        break;
    case 1:
        showMonth(m_grid.shownMonth.addMonths(1));
        break;
    default:
        break;
    }
    onUpdateRecord();
}

void CDateWidget::onBtnClicked(int index)
{
    if (index < 0 || index >= monthgrid::kButtons)
        return;
    const monthgrid::DayClick click = monthgrid::clickDay(m_grid, index);
    // Must be set before showMonth, which compares the days with m_selected to check the right
    // button.
    m_selected = click.selected;
    if (click.monthChanged) {
        showMonth(click.shownMonth);
        emit changedMonthInfo(m_grid.shownMonth);
    } else {
        // Clicking the selected day again has just unchecked its button, so the loop checks it
        // again as well as clearing the others.
        for (int i = m_grid.firstIndex; i <= m_grid.lastIndex; ++i)
            m_buttons[i]->setChecked(i == index);
    }
    emit updateDate(m_selected);
    // m_lastLogged starts as an invalid date, so the first click is logged even for today. Just
    // the previous date is remembered: choosing the 3rd, the 4th and the 3rd again gives three
    // entries.
    if (m_selected != m_lastLogged) {
        CClient::Instance()->writeLocalLog(-1, -1, LogCode::PlayDateChanged, 1,
                                           timeText(m_selected, QStringLiteral("yyyy-MM-dd")),
                                           QString(), -1);
        m_lastLogged = m_selected;
    }
    onUpdateRecord();
}

void CDateWidget::onUpdateRecord()
{
    for (int i = 0; i < monthgrid::kButtons; ++i) {
        // The counter is asked once per button, 42 times in all, and grey days can be marked too.
        m_marked[i] = monthgrid::hasRecordings(m_counter(m_grid.dates.at(i)));
        applyLook(i);
    }
}

void CDateWidget::applyLook(int index)
{
    const QString style = dayStyle(m_marked[index] ? QStringLiteral("dayrecord.png")
                                                   : QStringLiteral("daynormal.png"),
                                   monthgrid::dayTextColor(m_grid, index));
    // Setting an unchanged style sheet still restyles the button.
    if (m_buttons[index]->styleSheet() != style)
        m_buttons[index]->setStyleSheet(style);
}

void CDateWidget::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor(193, 193, 193));
}

#include "moc_CDateWidget.cpp"
