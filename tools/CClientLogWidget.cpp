/*
 * Lists the client's log entries of the day in the date field, and appends that day's entries to a
 * text file. The table is filled by a search and by nothing else here. A backup asks CClient for
 * the day again into a list of its own, so it needs no search before it and may cover another day
 * than the table shows. Both ways out of the dialog write one closing entry before it hides.
 */
#include "tools/CClientLogWidget.h"

#include "core/CClient.h"
#include "core/TimeTexts.h"
#include "tools/ClientLogLines.h"
#include "tools/ToolsLogging.h"
#include "widgets/CalendarPopup.h"
#include "widgets/DayField.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogFrame.h"
#include "widgets/TableColumns.h"

#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using telvo::LogCode;

namespace {

// The starting width of the number column and its least width after a search, which widens it only
// when the last number needs more room.
constexpr int kNumberColumnWidth = 40; // three digits

} // namespace

CClientLogWidget::CClientLogWidget(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // The order matters: retranslateUi() and the connections use the widgets that setupUi()
    // creates.
    setObjectName(QStringLiteral("CClientLogWidget"));
    new FramelessDialogFrame(this);
    setupUi();
    retranslateUi();
    connect(m_btnSearch, &QToolButton::clicked, this, &CClientLogWidget::onBtnSearch);
    connect(m_btnBackup, &QToolButton::clicked, this, &CClientLogWidget::onBtnBackup);
    connect(m_btnClose, &QToolButton::clicked, this, &CClientLogWidget::onBtnClose);
}

CClientLogWidget::~CClientLogWidget() = default;

void CClientLogWidget::setupUi()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 45, 20, 20); // room for the frame's title bar
    auto* bar = new QHBoxLayout;
    m_dateEdit = new QDateEdit(this);
    dayfield::holdCalendarDays(m_dateEdit);
    // The field starts on the day of construction. The dialog object is reused, and nothing in
    // this class sets the date again at a later opening.
    m_dateEdit->setDate(QDate::currentDate());
    m_dateEdit->setObjectName(QStringLiteral("dateEditLog"));
    m_dateEdit->setMinimumSize(120, 30);
    calendarpopup::enable(m_dateEdit);
    m_dateEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // Arrow keys and step buttons change the current section, here the day. It is chosen after the
    // format, because a section can only be current when the format contains it.
    m_dateEdit->setCurrentSection(QDateTimeEdit::DaySection);
    bar->addWidget(m_dateEdit);
    m_btnSearch = new QToolButton(this);
    m_btnSearch->setObjectName(QStringLiteral("toolButtonSearch"));
    m_btnBackup = new QToolButton(this);
    m_btnBackup->setObjectName(QStringLiteral("toolButtonBackup"));
    for (QToolButton* b : {m_btnSearch, m_btnBackup}) {
        b->setMinimumSize(80, 30);
        bar->addWidget(b);
    }
    bar->addStretch();
    outer->addLayout(bar);

    m_logModel = new QStandardItemModel(0, ColumnCount, this);
    m_tableView = new QTableView(this);
    m_tableView->setObjectName(QStringLiteral("tableViewLogInfo"));
    m_tableView->setModel(m_logModel);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->verticalHeader()->hide();
    // The remark column takes the width left over, so the 300 given to it in retranslateUi() does
    // not hold it at that size.
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    // One line a row: a long text shows its start, not a wrapped first word.
    m_tableView->setWordWrap(false);
    outer->addWidget(m_tableView);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    m_btnClose = new QToolButton(this);
    m_btnClose->setObjectName(QStringLiteral("toolButtonClose"));
    m_btnClose->setMinimumSize(80, 30);
    bottom->addWidget(m_btnClose);
    bottom->addStretch();
    outer->addLayout(bottom);
    // Wide enough for the remarks the client writes (up to 63 characters).
    resize(860, 484);
}

void CClientLogWidget::retranslateUi()
{
    setWindowTitle(tr("Client log"));
    m_btnSearch->setText(tr("Search"));
    m_btnBackup->setText(tr("Backup"));
    m_btnClose->setText(tr("Close"));
    // The labels and the widths below follow the order of the Column enum; a new column needs an
    // entry in both.
    m_logModel->setHorizontalHeaderLabels({tr("No."), tr("Time"), tr("User Name"), tr("Remark")});
    const int widths[ColumnCount] = {kNumberColumnWidth, 200, 150, 300};
    for (int c = 0; c < ColumnCount; ++c)
        m_tableView->setColumnWidth(c, widths[c]);
}

// Clears and reloads nothing, so the rows of the last search are still listed when the dialog
// opens again.
void CClientLogWidget::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
}

void CClientLogWidget::onBtnSearch()
{
    // The rows go before the query, so a day without entries leaves an empty table and not another
    // day's list. removeRows() keeps the header labels, which clear() would drop.
    m_logModel->removeRows(0, m_logModel->rowCount());
    // A new day's list starts at its first entry, wherever the last one was scrolled to.
    m_tableView->scrollToTop();
    // The count only chooses between the message and the rows, and zero and a negative count give
    // the same message. The rows themselves come from the list.
    const int count = CClient::Instance()->queryLocalLog(m_dateEdit->date(), m_logList);
    if (count <= 0) {
        FancyMessageBox::showText(tr("The day without a log!"));
        return;
    }
    for (const Telvo_LogInfo& entry : m_logList) {
        // Taken before the row is appended: an empty table gives 0 + 1 = 1 for the first entry.
        const int number = m_logModel->rowCount() + 1;
        QList<QStandardItem*> row;
        // The items must stand in the order of the Column enum, since the code below picks them by
        // it. The model owns them from appendRow() on.
        row << new QStandardItem(QStringLiteral("%1").arg(number))
            << new QStandardItem(clientlog::entryTime(entry))
            << new QStandardItem(clientlog::entryUser(entry))
            << new QStandardItem(clientlog::entryRemark(entry));
        for (int c = ColumnNumber; c <= ColumnUser; ++c)
            row[c]->setTextAlignment(Qt::AlignCenter);
        row[ColumnRemark]->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // A user's name (up to 31 characters) or a remark longer than its column.
        for (int c : {int(ColumnUser), int(ColumnRemark)})
            row[c]->setToolTip(row[c]->text());
        m_logModel->appendRow(row);
    }
    // A busy day has a thousand entries and more: the number column holds the last one.
    const QString lastNumber = QString::number(m_logModel->rowCount());
    // Only the digit count of the last number matters: 1250 rows pass "0000" to widestDigits().
    // The maximum brings the column back to 40 when a shorter day follows a busy one.
    m_tableView->setColumnWidth(
        ColumnNumber,
        std::max(kNumberColumnWidth,
                 tablecolumns::cellWidth(
                     m_tableView,
                     tablecolumns::widestDigits(m_tableView, QString(lastNumber.size(), '0')))));
}

void CClientLogWidget::onBtnBackup()
{
    // Hyphens also stand between the hours, minutes and seconds, because Windows allows no colon
    // in a file name. Untranslated, the proposal reads like "Client Log_2024-02-10-08-00-00.txt".
    const QString stamp =
        timeText(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
    m_backupName = tr("Client Log") + QLatin1Char('_') + stamp;
    m_backupFileName = m_backupName + QStringLiteral(".txt");
    const QString chosen =
        m_files.save(QStringLiteral("Save File"), m_backupFileName, tr("txt File (*.txt)"));
    if (chosen.isEmpty())
        return;
    // Reached only after a file was chosen, so a cancelled choice leaves the earlier path in
    // place.
    m_backupPath = chosen;

    const int count = CClient::Instance()->backupLocalLog(m_dateEdit->date(), m_backupList);
    const int written = clientlog::appendBackup(m_backupPath, count, m_backupList);
    // Only a negative result counts as a failure; zero goes on to the message below as zero lines.
    if (written < 0) {
        qCDebug(lcTools) << "Open File Fialed";
        FancyMessageBox::showText(
            tr("Cannot write the backup file %1!").arg(QDir::toNativeSeparators(m_backupPath)));
        return;
    }
    // tr() puts the number of lines in for %n, and arg() then fills %1 with the path.
    FancyMessageBox::showText(tr("%n log line(s) written to %1", nullptr, written)
                                  .arg(QDir::toNativeSeparators(m_backupPath)));
}

void CClientLogWidget::onBtnClose()
{
    // accept() does not pass through reject(), so this way out writes its entry itself and only
    // once.
    CClient::Instance()->writeLocalLog(-1, -1, LogCode::ClientLogWindow, 1, QString(), QString(),
                                       0);
    accept();
}

void CClientLogWidget::reject()
{
    // Tested and written before the base call, which hides the dialog. Rejecting a dialog that is
    // not on screen writes no entry.
    if (isVisible())
        CClient::Instance()->writeLocalLog(-1, -1, LogCode::ClientLogWindow, 1, QString(),
                                           QString(), 0);
    QDialog::reject();
}

#include "moc_CClientLogWidget.cpp"
