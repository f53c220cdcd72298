/*
 * Lists found recordings in a table and runs the operations offered on each row: showing the file
 * in the file browser, backing it up, or converting it to AVI. The first item of a row carries the
 * whole record in its data roles, and play requests and jobs read it back from there. Operation
 * buttons are created only for rows on screen or when a job needs one, and their ids combine row
 * and operation. Library jobs are also kept in m_jobs by source path, so a job survives the
 * clearing of its row and is picked up when the file is listed again. Progress reports arrive
 * through the event loop and are matched to a row by that path.
 */
#include "CPlaybackRecordList.h"

#include "CItemOperationWidget.h"
#include "RecordBackup.h"
#include "RecordListTexts.h"

#include "core/Settings.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ShowInFileBrowser.h"

#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

#include <cstring>

using telvo::LogCode;

namespace {

const char* const kBackupKey = "SaveFilePath/BackupPath";
const char* const kConvertKey = "SaveFilePath/H264ToAVIPath";

QString skinIcon(const char* name)
{
    return skinDir() + QStringLiteral("/button/") + QLatin1String(name);
}

QStandardItem* centred(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setEditable(false);
    return item;
}

} // namespace

CPlaybackRecordList::CPlaybackRecordList(QWidget* parent) : QWidget(parent)
{
    m_model = new QStandardItemModel(0, 6, this);
    m_model->setHorizontalHeaderLabels({tr("Channel Name"), tr("Record Type"), tr("Begin Time"),
                                        tr("End Time"), tr("Record Length"), tr("Operation")});
    m_view = new QTableView(this);
    m_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_view->setModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->ensurePolished(); // measured in the font the style sheet gives
    const QFontMetrics metrics = m_view->fontMetrics();
    const int timeWidth = metrics.horizontalAdvance(QStringLiteral("0000-00-00,00:00:00")) + 40;
    // A job's state is written after the length and size, centred in the cell, and must
    // lie inside the mark of a waiting job, short of the cell's right end, with 4 px to
    // spare on each side.
    int lengthWidth = 160;
    for (const QString& text : recordlist::longestLengthCellTexts())
        lengthWidth = qMax(lengthWidth, metrics.horizontalAdvance(text) +
                                            2 * (recordlist::kWaitingMarkShortBy + 4));
    // The 25 for the operation column is only a starting value, since the last section stretches
    // over whatever room is left.
    const int widths[] = {100, 100, qMax(150, timeWidth), qMax(150, timeWidth), lengthWidth, 25};
    // At least as wide as the header's text (translations run longer).
    for (int c = 0; c < 6; ++c)
        m_view->setColumnWidth(c, qMax(widths[c], m_view->horizontalHeader()->sectionSizeHint(c)));
    m_view->setItemDelegateForColumn(kLengthColumn, new CItemProcessbarDelegate(this));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 0, 0);
    // Wide enough for every column, the operation buttons included: no header cut.
    int width = 2 * m_view->frameWidth() +
                qMax(3 * 22 + 8, m_view->horizontalHeader()->sectionSizeHint(kOperationColumn));
    for (int c = 0; c < kOperationColumn; ++c)
        width += m_view->columnWidth(c);
    // A day of many records scrolls: the scroll bar takes its room from the columns.
    width += qMax(m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_view),
                  m_view->verticalScrollBar()->sizeHint().width());
    m_view->setMinimumWidth(width);

    m_buttons = new QButtonGroup(this);
    m_buttons->setExclusive(false);
    connect(m_buttons, &QButtonGroup::idClicked, this, &CPlaybackRecordList::onRecordOperation);
    connect(m_view, &QTableView::doubleClicked, this, &CPlaybackRecordList::onDoubleClickedRow);
    // Rows get their buttons when they come into sight, which happens by scrolling here and by a
    // resized viewport through the event filter below.
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &CPlaybackRecordList::addShownCells);
    m_view->viewport()->installEventFilter(this);
    // Queued, so the handler runs from the event loop and not inside the call that emits the
    // report; it may open a message box.
    connect(CClient::Instance(), &CClient::sig_updateConverFilePos, this,
            &CPlaybackRecordList::onUpdateConverFilePos, Qt::QueuedConnection);

    m_askSaveFile = [this](const QString& caption, const QString& initial, const QString& filter) {
        return QFileDialog::getSaveFileName(this, caption, initial, filter);
    };
}

// ---- Rows ----------------------------------------------------------------------------

void CPlaybackRecordList::onRecordSearched(Telvo_RecordInfo record)
{
    // The count before appending is the index of the new row. A job still known for this file is
    // put back before the visible cells are filled in.
    const int row = m_model->rowCount();
    m_model->appendRow(rowItems(record, m_recordSource));
    m_view->setRowHeight(row, 25);
    takeBackJob(row);
    addShownCells();
}

QList<QStandardItem*> CPlaybackRecordList::rowItems(const Telvo_RecordInfo& record,
                                                    int recordSource)
{
    QList<QStandardItem*> items;
    items << centred(tr("Channel") + QString::number(record.channel + 1))
          << centred(recordlist::typeText(record.recordType))
          << centred(recordlist::timeText(record.begin))
          << centred(recordlist::timeText(record.end))
          << centred(recordlist::lengthAndSizeText(record.begin, record.end, record.sizeKB))
          << centred(QString());
    QStandardItem* first = items.first();
    // The state is held twice: the first item's copy drives the decisions in onRecordOperation,
    // while the length item's copy is there for its column's delegate. setRowState keeps the two
    // equal.
    first->setData(0, OperationStateRole);
    items.at(kLengthColumn)->setData(0, OperationStateRole);
    first->setData(record.reserved0, RecordWord0Role);
    first->setData(record.reserved4, RecordWord1Role);
    first->setData(record.recordType, RecordTypeRole);
    first->setData(qint64(record.begin), BeginTimeRole);
    first->setData(qint64(record.end), EndTimeRole);
    first->setData(record.sizeKB, FileSizeRole);
    // Two different values are kept: this one is the source set for the whole list, and
    // RecordOriginRole below is the one that came with the record. The first decides whether the
    // buttons act at all, the second whether a backup is a plain file copy.
    first->setData(recordSource, RecordSourceRole);
    first->setData(record.channel, ChannelRole);
    first->setData(record.source, RecordOriginRole);
    // strnlen bounds the read to the array, so a path that fills it without a terminator is still
    // taken correctly.
    first->setData(
        QString::fromLocal8Bit(record.path, int(strnlen(record.path, sizeof record.path))),
        FilePathRole);
    return items;
}

void CPlaybackRecordList::beginFill()
{
    m_filling = true;
}

void CPlaybackRecordList::endFill()
{
    // Cleared first, because addShownCells returns at once while a fill is running. The visible
    // rows then get their buttons in one pass and not once per appended record.
    m_filling = false;
    addShownCells();
}

// Creates the buttons for the rows in the viewport only, so a long list does not pay for widgets
// nobody sees. With 25 px rows and an unscrolled viewport 100 px high, rowAt(99) is row 3 and rows
// 0 to 3 are served; with only two rows it is -1, and the last row, 1, is used instead. An empty
// table gives -1 for the first row and ends here.
void CPlaybackRecordList::addShownCells()
{
    const int height = m_view->viewport()->height();
    const int first = m_view->rowAt(0);
    if (m_filling || height <= 0 || first < 0)
        return;
    const int below = m_view->rowAt(height - 1); // -1: the rows end above the bottom
    const int last = below < 0 ? m_model->rowCount() - 1 : below;
    for (int row = first; row <= last; ++row)
        addOperationCell(row);
}

void CPlaybackRecordList::addOperationCell(int row)
{
    const QModelIndex index = m_model->index(row, kOperationColumn);
    // Makes repeated calls harmless: scrolling and resizing ask again for rows that already have
    // their cell, and a second one would put the same ids into the group twice.
    if (m_view->indexWidget(index))
        return;
    auto* cell = new CItemOperationWidget;
    if (m_model->item(row, 0)->data(RecordOriginRole).toInt() == 0)
        cell->addWidget(addButton(cell, 4 * row + GoToFile, "flag.png", tr("Go to File")), -1);
    cell->addWidget(addButton(cell, 4 * row + Backup, "backup.png", tr("Backup")), -1);
    cell->addWidget(addButton(cell, 4 * row + Convert, "h264ToAVI_OK.png", tr("H264 to AVI")), -1);
    // The cell was created without a parent; the view takes ownership here and deletes it along
    // with the row.
    m_view->setIndexWidget(index, cell);
}

bool CPlaybackRecordList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        addShownCells();
    // The event is passed on in every case, so the viewport still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

// Reconnects a freshly listed row with a job started earlier on the same file. Operation, target
// and state all have to return, as onRecordOperation uses them to choose between cancelling,
// opening the result and ignoring the click.
void CPlaybackRecordList::takeBackJob(int row)
{
    QStandardItem* first = m_model->item(row, 0);
    const LibraryJobs::Job* job = m_jobs.find(first->data(FilePathRole).toString());
    if (!job)
        return;
    first->setData(job->operation, JobOperationRole);
    first->setData(job->target, ConvertedPathRole);
    setRowState(row, job->state);
    showCancelButton(row, job->operation);
}

QToolButton* CPlaybackRecordList::addButton(QWidget* cell, int id, const QString& icon,
                                            const QString& tip)
{
    auto* button = new QToolButton(cell);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setFixedSize(22, 22);
    button->setObjectName(QStringLiteral("EditDeviceButton"));
    button->setIcon(QIcon(skinIcon(icon.toLatin1().constData())));
    button->setIconSize(QSize(22, 22));
    button->setToolTip(tip);
    m_buttons->addButton(button, id);
    return button;
}

QToolButton* CPlaybackRecordList::operationButton(int row, int operation)
{
    // The row may never have been scrolled into view, so its cell is made on demand. The result
    // can still be null, for instance for Go to File on a row whose origin is not 0, or for a row
    // out of range.
    if (row >= 0 && row < m_model->rowCount())
        addOperationCell(row);
    return qobject_cast<QToolButton*>(m_buttons->button(4 * row + operation));
}

void CPlaybackRecordList::onClearRecordList()
{
    // The cells go with their rows (later, through the view); their ids go now, so
    // that the next rows' buttons are the only ones with those ids.
    for (QAbstractButton* button : m_buttons->buttons())
        m_buttons->removeButton(button);
    // Only the rows go; m_jobs is left alone, so takeBackJob can find running jobs when the files
    // are listed again.
    m_model->removeRows(0, m_model->rowCount());
}

void CPlaybackRecordList::onRecordTypeSearch(int type)
{
    m_recordType = type;
}

void CPlaybackRecordList::onGetRecordSource(int source)
{
    m_recordSource = source;
}

// ---- Play requests -------------------------------------------------------------------

Telvo_RecordInfo CPlaybackRecordList::recordOfRow(int row) const
{
    Telvo_RecordInfo record;
    // The zeroed structure also ends the path: at most one byte less than the array is copied
    // below, so at least one zero byte always follows.
    std::memset(&record, 0, sizeof record);
    const QStandardItem* first = m_model->item(row, 0);
    record.reserved0 = first->data(RecordWord0Role).toInt();
    record.reserved4 = first->data(RecordWord1Role).toInt();
    record.channel = first->data(ChannelRole).toInt();
    record.source = first->data(RecordSourceRole).toInt();
    record.recordType = first->data(RecordTypeRole).toInt();
    record.sizeKB = first->data(FileSizeRole).toInt();
    const QByteArray path = first->data(FilePathRole).toString().toLocal8Bit();
    std::memcpy(record.path, path.constData(),
                size_t(qMin(path.size(), int(sizeof record.path) - 1)));
    record.begin = first->data(BeginTimeRole).toLongLong();
    record.end = first->data(EndTimeRole).toLongLong();
    return record;
}

void CPlaybackRecordList::onDoubleClickedRow(const QModelIndex& index)
{
    if (index.isValid())
        emit playRecords({recordOfRow(index.row())});
}

void CPlaybackRecordList::onPlayRecord(int /*unused*/)
{
    // Whole rows are selected, one at a time, so the indexes all belong to the same row and the
    // last one is enough. Without a selection the user is told so, and both the stopped and the
    // paused signal are sent with true.
    const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
    const int row = selected.isEmpty() ? -1 : selected.last().row();
    if (row >= 0 && row < m_model->rowCount()) {
        emit playRecords({recordOfRow(row)});
        return;
    }
    FancyMessageBox::showText(tr("Please select a record file!"));
    emit playbackStoped(true);
    emit playbackPaused(true);
}

// ---- Operations ----------------------------------------------------------------------

void CPlaybackRecordList::onRecordOperation(int id)
{
    if (id < 0)
        return;
    // Undoes the id made in addOperationCell: 14 is row 3, operation 2. The row is checked against
    // the model before use.
    const int row = id / 4;
    const int operation = id % 4;
    if (row >= m_model->rowCount() || operation > Convert)
        return;
    const QStandardItem* first = m_model->item(row, 0);
    if (first->data(RecordSourceRole).toInt() != 0)
        return;
    if (operation == GoToFile) {
        kova::showInFileBrowser(first->data(FilePathRole).toString());
        return;
    }
    // The states are -2 from the start of a job until its first report, 1 to 999 while it runs,
    // and 1000 or more when it is done; 0 means no job and -1 a failed one.
    const int state = first->data(OperationStateRole).toInt();
    const bool busy = state == -2 || (state >= 1 && state < 1000);
    // Only the button of the job's own operation changes its meaning: it opens the result when the
    // job is done and cancels while the state is -2. At 450 neither branch applies, and the busy
    // check below drops the click. After a finished conversion, the Backup button still starts a
    // new backup.
    if (first->data(JobOperationRole).toInt() == operation) {
        if (state >= 1000) {
            kova::showInFileBrowser(first->data(ConvertedPathRole).toString());
            return;
        }
        if (state == -2) {
            cancelLibraryJob(row, operation);
            return;
        }
    }
    if (busy)
        return;
    // A backup of a record with origin 0 is a plain file copy; conversions and all other backups
    // are jobs of the library.
    if (operation == Backup && first->data(RecordOriginRole).toInt() == 0)
        backupRow(row);
    else
        startLibraryJob(row, operation);
}

QString CPlaybackRecordList::askTarget(const QString& key, const QString& name,
                                       const QString& suffix, const QString& filter)
{
    QString answer = m_askSaveFile(
        tr("Save File"),
        recordlist::saveDialogPath(readUserSetting(key).toString(), name + suffix, defaultFolder()),
        filter);
    // An empty result tells the callers to do nothing, whether the dialog was cancelled or the
    // suffix does not fit. The suffix must be wholly upper or lower case: "a.AVI" and "a.avi"
    // pass, "a.Avi" does not.
    if (answer.isEmpty() ||
        !(answer.endsWith(suffix.toUpper()) || answer.endsWith(suffix.toLower())))
        return QString();
    answer.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return answer;
}

QString CPlaybackRecordList::defaultFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder may be reported without existing on disk, so it is used only if it is a
    // directory; otherwise the home folder is taken.
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void CPlaybackRecordList::rememberFolder(const QString& key, const QString& target)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (readUserSetting(key).toString() != folder)
        writeUserSetting(key, folder);
}

void CPlaybackRecordList::backupRow(int row)
{
    const QStandardItem* first = m_model->item(row, 0);
    const QString source = first->data(FilePathRole).toString();
    const QString target =
        askTarget(QLatin1String(kBackupKey),
                  recordlist::proposedName(first->data(ChannelRole).toInt(),
                                           first->data(BeginTimeRole).toLongLong(),
                                           first->data(EndTimeRole).toLongLong()),
                  QStringLiteral(".H264"), tr("Record (*.H264 *.h264)"));
    if (target.isEmpty())
        return;
    // The target is captured by value because the callback can run after this method has returned.
    // An empty reason means success, and only then is the folder remembered; backupFinished is
    // emitted in both cases.
    recordbackup::startCopy(source, target, this, [this, target](const QString& reason) {
        if (reason.isEmpty()) {
            rememberFolder(QLatin1String(kBackupKey), target);
            FancyMessageBox::showText(tr("Backup the Record Success!"));
        } else {
            FancyMessageBox::showText(tr("Backup failed: %1").arg(reason));
        }
        emit backupFinished(target, reason);
    });
}

void CPlaybackRecordList::startLibraryJob(int row, int operation)
{
    QStandardItem* first = m_model->item(row, 0);
    const bool convert = operation == Convert;
    const QString key = QLatin1String(convert ? kConvertKey : kBackupKey);
    const QString target =
        askTarget(key,
                  recordlist::proposedName(first->data(ChannelRole).toInt(),
                                           first->data(BeginTimeRole).toLongLong(),
                                           first->data(EndTimeRole).toLongLong()),
                  convert ? QStringLiteral(".avi") : QStringLiteral(".H264"),
                  convert ? tr("Record (*.AVI *.avi)") : tr("Record (*.H264 *.h264)"));
    if (target.isEmpty())
        return;
    // Unlike in backupRow, the folder is remembered before the outcome is known, so a refused job
    // still changes the folder proposed next time.
    rememberFolder(key, target);
    CClient* client = CClient::Instance();
    const int result =
        client->convertRecordToAvi(first->data(ChannelRole).toInt(),
                                   first->data(FilePathRole).toString(), target, convert ? 1 : 0);
    // Zero or less is a refusal. Nothing has been written to the row or to m_jobs yet, so
    // returning here leaves both as they were.
    if (result <= 0) {
        const QString reason = CClient::resultText(result);
        FancyMessageBox::showText(convert ? tr("H264 to AVI failed: %1").arg(reason)
                                          : tr("Backup failed: %1").arg(reason));
        return;
    }
    // The job is noted by source path as well as in the row, since the row can be cleared while
    // the job runs. The state -2 set below makes the next click on this button a cancel.
    m_jobs.started(first->data(FilePathRole).toString(), operation, target);
    first->setData(operation, JobOperationRole);
    first->setData(target, ConvertedPathRole);
    setRowState(row, -2);
    showCancelButton(row, operation);
    client->writeLocalLog(-1, -1, LogCode::PlayFileConverted, 1, tr("Begin"), QString(), -1);
}

void CPlaybackRecordList::cancelLibraryJob(int row, int operation)
{
    const QStandardItem* first = m_model->item(row, 0);
    const QString source = first->data(FilePathRole).toString();
    const int result =
        CClient::Instance()->cancelRecordConvert(first->data(ChannelRole).toInt(), source);
    // If the cancel is refused, the row keeps its state and its Cancel button, so it can be tried
    // again. Only an accepted one clears the job, the state and the button together.
    if (result <= 0) {
        FancyMessageBox::showText(tr("Cancel Backup Failed!"));
        return;
    }
    m_jobs.cancelled(source);
    setRowState(row, 0);
    restoreJobButton(row, operation);
    FancyMessageBox::showText(tr("Cancel Backup Success!"));
}

// Puts back the icon and tooltip the button was created with, undoing showCancelButton after a
// cancelled or failed job.
void CPlaybackRecordList::restoreJobButton(int row, int operation)
{
    QToolButton* button = operationButton(row, operation);
    if (!button)
        return;
    if (operation == Convert) {
        button->setIcon(QIcon(skinIcon("h264ToAVI_OK.png")));
        button->setToolTip(tr("H264 to AVI"));
    } else {
        button->setIcon(QIcon(skinIcon("backup.png")));
        button->setToolTip(tr("Backup"));
    }
}

void CPlaybackRecordList::showCancelButton(int row, int operation)
{
    if (QToolButton* button = operationButton(row, operation)) {
        button->setIcon(QIcon(skinIcon("h264ToAVI_Cancel.png")));
        button->setToolTip(tr("Cancel"));
    }
}

void CPlaybackRecordList::setRowState(int row, int state)
{
    if (QStandardItem* length = m_model->item(row, kLengthColumn))
        length->setData(state, OperationStateRole);
    m_model->item(row, 0)->setData(state, OperationStateRole);
    // Repaints the whole viewport, so the new state shows at once in the length cell.
    m_view->viewport()->update();
}

void CPlaybackRecordList::onUpdateConverFilePos(int value, QString source, QString target)
{
    // Also while no row shows the source (another channel is listed).
    m_jobs.reported(source, value, target);
    int row = -1;
    // The source path is searched because row numbers do not last: the list may have been refilled
    // since the job began. The loop condition ends the search at the first match.
    for (int r = 0; r < m_model->rowCount() && row < 0; ++r)
        if (m_model->item(r, 0)->data(FilePathRole).toString() == source)
            row = r;
    // For a file not listed now, the report is only noted in m_jobs; no message box or log entry
    // follows.
    if (row < 0)
        return;
    QStandardItem* first = m_model->item(row, 0);
    first->setData(target, ConvertedPathRole);
    setRowState(row, value);
    int operation = first->data(JobOperationRole).toInt();
    // Anything but Backup is treated as a conversion and stored as such, which also covers a row
    // that had no operation noted, so that later clicks are matched to the right button.
    if (operation != Backup) {
        operation = Convert;
        first->setData(operation, JobOperationRole);
    }
    QToolButton* button = operationButton(row, operation);
    if (!button)
        return;
    CClient* client = CClient::Instance();
    // Only the end values and -2 change the button. A progress value such as 450 has already done
    // its work in setRowState above.
    if (value == -1) {
        restoreJobButton(row, operation);
        FancyMessageBox::showText(tr("Backup the Record Failed,please try again!"));
        client->writeLocalLog(-1, -1, LogCode::PlayFileConverted, 1, tr("Failed"), QString(), -1);
    } else if (value == -2) {
        showCancelButton(row, operation);
        client->writeLocalLog(-1, -1, LogCode::PlayFileConverted, 1, tr("Cancel"), QString(), -1);
    } else if (value >= 1000) {
        // The button now offers the result: with a state of 1000 or more, onRecordOperation opens
        // the target stored above when it is clicked.
        button->setIcon(QIcon(skinIcon("flag.png")));
        button->setToolTip(tr("Go to File"));
        FancyMessageBox::showText(tr("Backup the Record Success!"));
        client->writeLocalLog(-1, -1, LogCode::PlayFileConverted, 1, tr("Success"), QString(), -1);
    }
}

#include "moc_CPlaybackRecordList.cpp"
