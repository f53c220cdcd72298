/*
 * Steps a stored date month by month and shows it as month name and year between two arrow
 * buttons. An arrow click moves the date, rewrites the label and then emits the step, so a
 * listener already finds the new month in shownMonth(). A date set from outside through
 * onChangedMonthInfo takes the same path without the signal.
 */
#include "CMonthSelectWidget.h"

#include "core/Settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {

QString arrowStyle(const QString& image)
{
    return QStringLiteral("QToolButton{border:0px;border-image:url(%1/button/%2)}"
                          "QToolButton:checked{border:0px;border-image:url(%1/button/%2);"
                          "color:rgb(250,250,250)}")
        .arg(skinDir(), image);
}

} // namespace

CMonthSelectWidget::CMonthSelectWidget(QWidget* parent)
    : QWidget(parent), m_shownMonth(QDate::currentDate())
{
    // August, September and October end with a blank, as they always have.
    m_monthNames = QStringList{tr("January"),    tr("February"), tr("March"),    tr("April"),
                               tr("May"),        tr("June"),     tr("July"),     tr("August "),
                               tr("September "), tr("October "), tr("November"), tr("December")};
    m_left = new QToolButton(this);
    m_left->setFixedSize(20, 20);
    m_left->setToolTip(tr("PreMonth"));
    m_left->setStyleSheet(arrowStyle(QStringLiteral("monthleft.png")));
    m_right = new QToolButton(this);
    m_right->setFixedSize(20, 20);
    m_right->setToolTip(tr("NextMonth"));
    m_right->setStyleSheet(arrowStyle(QStringLiteral("monthright.png")));
    m_label = new QLabel(this);
    m_label->setFixedHeight(20);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral("color:white;"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(0);
    layout->addWidget(m_left);
    layout->addWidget(m_label);
    layout->addWidget(m_right);
    connect(m_left, &QToolButton::clicked, this, &CMonthSelectWidget::onSelectMontLeft);
    connect(m_right, &QToolButton::clicked, this, &CMonthSelectWidget::onSelectMonthRight);
}

QString CMonthSelectWidget::labelText() const
{
    // Empty until a month has first been written: the constructor stores today's date but leaves
    // the label blank.
    return m_label->text();
}

void CMonthSelectWidget::writeLabel()
{
    // QDate counts months from 1 and the list from 0, so March (3) reads entry 2. An invalid date
    // has month 0, and value(-1) then gives an empty name instead of failing.
    m_label->setText(QStringLiteral("%1/%2")
                         .arg(m_monthNames.value(m_shownMonth.month() - 1))
                         .arg(m_shownMonth.year()));
}

void CMonthSelectWidget::showInitialMonth()
{
    writeLabel();
    emit selectMonth(0);
}

void CMonthSelectWidget::onSelectMontLeft()
{
    // addMonths shortens a day the target month lacks: 31 March steps back to 28 or 29 February,
    // and a later step forward keeps that day.
    m_shownMonth = m_shownMonth.addMonths(-1);
    writeLabel();
    emit selectMonth(-1);
}

void CMonthSelectWidget::onSelectMonthRight()
{
    m_shownMonth = m_shownMonth.addMonths(1);
    writeLabel();
    emit selectMonth(1);
}

void CMonthSelectWidget::onChangedMonthInfo(const QDate& date)
{
    // Emits nothing, so a handler of selectMonth can call this without setting off another step.
    m_shownMonth = date;
    writeLabel();
}

void CMonthSelectWidget::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor(46, 63, 91));
}

#include "moc_CMonthSelectWidget.cpp"
