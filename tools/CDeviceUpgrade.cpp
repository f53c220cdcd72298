/*
 * Upgrades the ticked devices one after another from a single file and shows each one's progress
 * in a table with one row per window. Starting a run collects the devices in m_queue and their
 * rows in m_queueRows, two lists with matching indexes, and m_upgradeIndex marks the device at
 * work. sig_StartUpgrade asks for one upgrade, and CClient's reports come back to
 * onDeviceUpgrade(), where a failed or finished device moves the run on. The disabled start button
 * marks a run under way. loadDevices() must fill the table before a run can find anything to
 * upgrade.
 */
#include "tools/CDeviceUpgrade.h"

#include "core/CClient.h"
#include "core/ClientTexts.h"
#include "core/DeviceLookup.h"
#include "telvo/TelvoClient.h"
#include "tools/DeviceUpgradeTexts.h"
#include "tools/ToolsLogging.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogFrame.h"
#include "widgets/LayoutWidth.h"
#include "widgets/TableColumns.h"
#include "widgets/TextFit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using telvo::LogCode;

namespace {

// Stages of the library's upgrade reports.
constexpr int kStageFailed = 0;
constexpr int kStageDone = 1;
// The two stages with a progress value. They leave the queue where it is, while failed and done
// move it on.
constexpr int kStageSending = 4;
constexpr int kStageApplying = 5;
// Top of each bar's range, so a bar at 99 is full and reads 100%. A reported value of 100 is cut
// to 99.
constexpr int kProgressMax = 99;

// The row's login-state code, kept beside its text.
constexpr int kStateRole = Qt::UserRole + 1;

// Bars and tick boxes are widgets placed in cells, which an item's background does not colour.
// They take their look from these style sheets, the other columns from the two colours below.
const char kProgressNormal[] =
    "QProgressBar {border-radius: 5px;text-align: center;border: 1px solid #5CACEE;}";
const char kProgressLocked[] = "QProgressBar {border-radius: 5px;text-align: center;border: 1px "
                               "solid #5CACEE;background-color: rgb(234, 234, 234);}";
const char kProgressFailed[] =
    "QProgressBar {border-radius: 5px;text-align: center;border: 1px solid #5CACEE;color: "
    "rgb(255, 255, 255);background-color: rgb(255, 60, 43);}";
const char kCellLocked[] = "QWidget {background-color: rgb(234, 234, 234);}";
const char kCellNormal[] = "QWidget {background-color: rgb(255, 255, 255);}";
const QColor kLockedColour(234, 234, 234);
const QColor kNormalColour(255, 255, 255);

// Hands back a record in every case, with no sign of whether the device could be read.
DeviceInfoRecord deviceRecord(long device)
{
    DeviceInfoRecord record;
    devicelookup::readDevice(device, record);
    return record;
}

QTableWidgetItem* centredItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

CDeviceUpgrade::CDeviceUpgrade(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("CDeviceUpgrade"));
    new FramelessDialogFrame(this);
    setupUi();
    retranslateUi();
    connect(m_exitButton, &QToolButton::clicked, this, &CDeviceUpgrade::onClose);
    connect(m_browseButton, &QToolButton::clicked, this, &CDeviceUpgrade::onSelectDirExe);
    connect(m_startButton, &QToolButton::clicked, this, &CDeviceUpgrade::onStartUpBtn);
    connect(m_selectAll, &QCheckBox::stateChanged, this, &CDeviceUpgrade::onSelectAllChanged);
    // Connected for the life of the object and not just while it is shown, so reports still drive
    // the queue when the dialog is hidden.
    connect(CClient::Instance(), &CClient::deviceUpgradeDate, this,
            &CDeviceUpgrade::onDeviceUpgrade);
}

CDeviceUpgrade::~CDeviceUpgrade() = default;

void CDeviceUpgrade::setupUi()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 45, 20, 20); // room for the frame's title bar
    auto* note = new QHBoxLayout;
    m_noteLabel = new QLabel(this);
    m_noteLabel->setObjectName(QStringLiteral("labelNote"));
    m_selectLabel = new QLabel(this);
    m_selectLabel->setObjectName(QStringLiteral("label"));
    note->addWidget(m_noteLabel);
    note->addWidget(m_selectLabel, 1);
    outer->addLayout(note);
    m_warnLabel = new QLabel(this);
    m_warnLabel->setObjectName(QStringLiteral("label_3"));
    m_warnLabel->setWordWrap(true);
    outer->addWidget(m_warnLabel);

    auto* file = new QHBoxLayout;
    m_fileLabel = new QLabel(this);
    m_fileLabel->setObjectName(QStringLiteral("m_upFileDir"));
    m_fileEdit = new QLineEdit(this);
    textfit::keepWholeTextInTooltip(m_fileEdit);
    m_fileEdit->setObjectName(QStringLiteral("m_lUpFileDir"));
    m_fileEdit->setMinimumHeight(28);
    m_browseButton = new QToolButton(this);
    m_browseButton->setObjectName(QStringLiteral("m_upFileDirBtn"));
    m_browseButton->setMinimumSize(80, 28);
    file->addWidget(m_fileLabel);
    file->addWidget(m_fileEdit, 1);
    file->addWidget(m_browseButton);
    outer->addLayout(file);

    m_selectAll = new QCheckBox(this);
    m_selectAll->setObjectName(QStringLiteral("checkBoxSelectAll"));
    outer->addWidget(m_selectAll, 0, Qt::AlignRight);

    m_table = new QTableWidget(0, ColumnCount, this);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->horizontalHeader()->setFixedHeight(20);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(20);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cuts a long text in the middle, so that its beginning and its end both stay readable.
    m_table->setTextElideMode(Qt::ElideMiddle);
    // Without this scroll bar a column past the edge could not be reached, which is why
    // loadDevices() gives the table a minimum width.
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setAlternatingRowColors(false);
    m_table->horizontalHeader()->setSectionResizeMode(ColumnState, QHeaderView::Stretch);
    outer->addWidget(m_table, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_startButton = new QToolButton(this);
    m_startButton->setObjectName(QStringLiteral("m_StartUpBtn"));
    m_exitButton = new QToolButton(this);
    m_exitButton->setObjectName(QStringLiteral("m_exitBtn"));
    for (QToolButton* b : {m_startButton, m_exitButton}) {
        b->setMinimumSize(110, 30);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    outer->addLayout(buttons);
    setMinimumSize(558, 400);
    resize(784, 576);
}

// The table's headers are not set here but in loadDevices(), which also measures them.
void CDeviceUpgrade::retranslateUi()
{
    setWindowTitle(tr("Device Upgrade"));
    m_noteLabel->setText(tr("Note:"));
    m_selectLabel->setText(tr("Please select the devices which you want to upgrade!"));
    m_warnLabel->setText(tr("During the upgrade, do not modify the device, remove the device, "
                            "restart the device or close this window!"));
    m_fileLabel->setText(tr("Upgrade File:"));
    m_browseButton->setText(tr("Browse"));
    m_selectAll->setText(tr("Select All"));
    m_startButton->setText(tr("Start Upgrade"));
    m_exitButton->setText(tr("Exit"));
}

QString CDeviceUpgrade::upgradeErrorText(int code)
{
    return deviceupgrade::upgradeErrorText(code);
}

QCheckBox* CDeviceUpgrade::rowCheckBox(int row) const
{
    // The cell widget is a plain holder that centres the box, so the box is looked up among its
    // children. The result is null for a row without one, and callers test for that.
    QWidget* cell = m_table->cellWidget(row, ColumnSelect);
    return cell ? cell->findChild<QCheckBox*>() : nullptr;
}

QProgressBar* CDeviceUpgrade::rowProgress(int row) const
{
    // Unlike the tick box, the bar is itself the cell widget. Null when the row has none.
    return qobject_cast<QProgressBar*>(m_table->cellWidget(row, ColumnProgress));
}

// Reads the device id that loadDevices() stored in the channel cell, so it tells which device the
// row was loaded with, not which one the window holds now. 0 stands for no device.
long CDeviceUpgrade::rowDevice(int row) const
{
    const QTableWidgetItem* item = m_table->item(row, ColumnChannel);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

// The login state as last loaded or updated, kept in the status cell; the library is not asked.
int CDeviceUpgrade::rowState(int row) const
{
    const QTableWidgetItem* item = m_table->item(row, ColumnStatus);
    return item ? item->data(kStateRole).toInt() : 0;
}

void CDeviceUpgrade::setRowState(int row, int state, const QString& text)
{
    QTableWidgetItem* item = centredItem(text);
    item->setData(kStateRole, state);
    // The table takes the new item and deletes the former one, so no pointer to a status item may
    // be kept across this call.
    m_table->setItem(row, ColumnStatus, item);
}

void CDeviceUpgrade::setStageText(int row, const QString& text)
{
    // The column is wide enough for every state (stateTexts); the tooltip
    // still holds the whole text should a translation run longer.
    if (QTableWidgetItem* item = m_table->item(row, ColumnState)) {
        item->setText(text);
        item->setToolTip(text);
    }
}

// Texts for measuring the state column in loadDevices(). Each failure reason is joined to its
// prefix because the two are shown together, and the column has to hold both.
QStringList CDeviceUpgrade::stateTexts()
{
    QStringList states{tr("no need"), tr("send data!"), tr("upgrade is under way!"),
                       tr("upgrade  success!")};
    for (const QString& reason : deviceupgrade::upgradeErrorTexts())
        states.append(tr("Upgrade failed,") + reason);
    return states;
}

bool CDeviceUpgrade::isLockedRow(int row) const
{
    // Asks for the device that the window holds now, not the id stored in the row. Any
    // protocolKind other than 0 locks the row against upgrading.
    return deviceRecord(devicelookup::deviceOfWindow(row)).protocolKind != 0;
}

QList<int> CDeviceUpgrade::rowsOfDevice(long device) const
{
    // A device with several channels fills several rows, and a report about it has to reach them
    // all: with device 7 in rows 2 and 3 the result is {2, 3}. Id 0 gives an empty list, as
    // otherwise all rows without a device would count as one.
    QList<int> rows;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (device != 0 && rowDevice(row) == device)
            rows << row;
    }
    return rows;
}

void CDeviceUpgrade::loadDevices(int checkedRow)
{
    // Dropping all rows also deletes their items and cell widgets, so everything below is built
    // afresh.
    m_table->setRowCount(0);
    {
        // No row is ticked after a load, so neither is "Select All".
        const QSignalBlocker blocker(m_selectAll);
        m_selectAll->setChecked(false);
    }
    m_table->setHorizontalHeaderLabels({tr("Channel"), tr("Device IP"), tr("Status"),
                                        tr("Rate of progress"), tr("Upgrade state"), tr("Select")});
    // The usual widths, wider where a header (bold while its row is selected) needs
    // it; the state column takes what is left, at least its longest text.
    const int widths[ColumnCount] = {60, 120, 120, 150, 0, 70};
    // Each column gets its usual width and the texts it must be able to hold. The state column's 0
    // leaves its width to its texts and the stretching set in setupUi().
    QVector<tablecolumns::Column> columns;
    for (const int width : widths)
        columns.append(tablecolumns::Column{width, QStringList()});
    columns[ColumnAddress].widest = QStringList{QStringLiteral("255.255.255.255")};
    for (const int state : {1, 0, -3, -4, -7, -8, -15, -27, -28})
        columns[ColumnStatus].widest.append(deviceupgrade::loginTextAtLoad(state));
    columns[ColumnState].widest = stateTexts();
    const int columnsWidth = tablecolumns::fit(m_table, columns);
    // The table keeps room for every column at its widest, so that a failure's reason is
    // read without hovering: the dialog grows past its usual width where the font needs
    // it.
    const int scrollBar =
        m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_table);
    // Room for the columns, a vertical scroll bar and the frame on both sides: 900 for the
    // columns, 16 for the bar and a frame of 1 make 918.
    m_table->setMinimumWidth(columnsWidth + scrollBar + 2 * m_table->frameWidth());
    layoutwidth::widenToLayout(this);
    // At most 36 rows: a count of 40 gives 36 and a negative one gives 0. Later loops over the
    // rows also stop at m_deviceCount.
    m_deviceCount = qBound(0, devicelookup::deviceCount(), 36);
    m_table->setRowCount(m_deviceCount);
    for (int row = 0; row < m_deviceCount; ++row) {
        const DeviceInfoRecord record = deviceRecord(devicelookup::deviceOfWindow(row));
        // Two digits, counted from 1: row 0 shows "01".
        QTableWidgetItem* channel = centredItem(QString::asprintf("%02d", row + 1));
        // rowDevice() reads this value back, and the run and its reports find their rows through
        // it.
        channel->setData(Qt::UserRole, int(record.deviceId));
        m_table->setItem(row, ColumnChannel, channel);
        m_table->setItem(row, ColumnAddress,
                         centredItem(libraryText(record.ip, int(sizeof record.ip))));
        setRowState(row, record.loginState, deviceupgrade::loginTextAtLoad(record.loginState));
        auto* progress = new QProgressBar;
        progress->setStyleSheet(QLatin1String(kProgressNormal));
        progress->setRange(0, kProgressMax);
        progress->setValue(0);
        m_table->setCellWidget(row, ColumnProgress, progress);
        m_table->setItem(row, ColumnState, centredItem(tr("no need")));
        auto* cell = new QWidget;
        auto* layout = new QHBoxLayout(cell);
        layout->setContentsMargins(0, 0, 0, 0);
        // The box must be a child of the cell, because rowCheckBox() searches there.
        auto* box = new QCheckBox(cell);
        // At most one row starts ticked; a checkedRow outside the table, such as -1, ticks none.
        box->setChecked(row == checkedRow);
        layout->addWidget(box, 0, Qt::AlignCenter);
        m_table->setCellWidget(row, ColumnSelect, cell);
    }
    // Comes last because it works on the finished rows. It also takes the tick away again when
    // checkedRow is a locked row.
    markLockedRows(m_deviceCount);
}

void CDeviceUpgrade::markLockedRows(int count)
{
    for (int row = 0; row < count && row < m_table->rowCount(); ++row) {
        if (!isLockedRow(row))
            continue;
        // Only the columns that hold items; progress and selection are coloured through their
        // widgets below.
        for (int c : {ColumnChannel, ColumnAddress, ColumnStatus, ColumnState}) {
            if (QTableWidgetItem* item = m_table->item(row, c))
                item->setBackground(kLockedColour);
        }
        if (QProgressBar* progress = rowProgress(row))
            progress->setStyleSheet(QLatin1String(kProgressLocked));
        if (QWidget* cell = m_table->cellWidget(row, ColumnSelect))
            cell->setStyleSheet(QLatin1String(kCellLocked));
        if (QCheckBox* box = rowCheckBox(row)) {
            box->setChecked(false);
            // Qt ignores setChecked(true) on a box that is not checkable, so a locked row stays
            // unticked and onStartUpBtn() passes over it.
            box->setCheckable(false);
        }
    }
}

// Brings each row back to the normal look and then locks anew, so a row whose window now holds
// another kind of device changes in either direction. Progress values and state texts stay, but
// the red of a failed bar goes. The argument is not used.
void CDeviceUpgrade::onCBoxTypeChange(int)
{
    for (int row = 0; row < m_deviceCount && row < m_table->rowCount(); ++row) {
        if (QProgressBar* progress = rowProgress(row))
            progress->setStyleSheet(QLatin1String(kProgressNormal));
        if (QWidget* cell = m_table->cellWidget(row, ColumnSelect))
            cell->setStyleSheet(QLatin1String(kCellNormal));
        if (QCheckBox* box = rowCheckBox(row))
            box->setCheckable(true);
        for (int c : {ColumnChannel, ColumnAddress, ColumnStatus, ColumnState}) {
            if (QTableWidgetItem* item = m_table->item(row, c))
                item->setBackground(kNormalColour);
        }
    }
    markLockedRows(m_deviceCount);
}

void CDeviceUpgrade::onSelectAllChanged(int state)
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        QCheckBox* box = rowCheckBox(row);
        if (!box)
            continue;
        if (isLockedRow(row)) {
            box->setChecked(false);
            box->setCheckable(false);
        } else {
            // Must precede setChecked(), which has no effect on a box that is not checkable. This
            // also frees a row that was locked earlier and no longer is.
            box->setCheckable(true);
            box->setChecked(state > 0);
        }
    }
}

void CDeviceUpgrade::onSelectDirExe()
{
    const QString file = m_files.open(tr("Open File"), QString(), QStringLiteral("*.bin *.zip"));
    // A cancelled choice returns an empty name and keeps the file already entered.
    if (!file.isEmpty())
        m_fileEdit->setText(file);
}

void CDeviceUpgrade::onStartUpBtn()
{
    // A disabled button sends no clicks, but the slot can also be called directly. A second start
    // would clear the queue while a device is being upgraded.
    if (!m_startButton->isEnabled())
        return; // a run is under way
    const QString path = m_fileEdit->text();
    if (!deviceupgrade::isUpgradeFile(path, QCoreApplication::applicationDirPath())) {
        FancyMessageBox::showText(tr("Please select upgrade file!"));
        return;
    }
    m_queue.clear();
    m_queueRows.clear();
    bool refused = false;
    for (int row = 0; row < m_deviceCount && row < m_table->rowCount(); ++row) {
        QCheckBox* box = rowCheckBox(row);
        if (!box || !box->isChecked())
            continue;
        // A device that is not logged in is reported and left out, and the other ticked rows still
        // go ahead.
        if (rowState(row) != TELVO_LOGIN_OK) {
            const QString text = tr("Device is unlogined,and can't upgrade!");
            setStageText(row, text);
            const DeviceInfoRecord record = deviceRecord(rowDevice(row));
            FancyMessageBox::showText(libraryText(record.ip, int(sizeof record.ip)) + text);
            // Remembered so that a run left empty by such refusals does not also ask the user to
            // choose a device.
            refused = true;
            continue;
        }
        const long device = rowDevice(row);
        if (device == 0 || m_queue.contains(device))
            continue; // each device once, from its first ticked row
        // Both lists grow together, so one index serves both. With device 7 ticked in rows 2 and
        // 3, the queue gets 7 once, with row 2.
        m_queue << device;
        m_queueRows << row;
        // A bar left red by an earlier failure starts this run as any other.
        for (int r : rowsOfDevice(device)) {
            if (QProgressBar* progress = rowProgress(r)) {
                progress->setStyleSheet(QLatin1String(kProgressNormal));
                progress->setValue(0);
            }
        }
    }
    if (m_queue.isEmpty()) {
        if (!refused)
            FancyMessageBox::showText(tr("Please choose the need to upgrade device!"));
        return;
    }
    m_upgradeIndex = 0;
    // The button is locked before startCurrent(), which may find no device reachable and end the
    // run at once. Locking it afterwards would undo what finishRun() did and leave it disabled.
    m_startButton->setText(tr("Upgrading"));
    m_startButton->setEnabled(false);
    startCurrent();
}

// Starts the device at m_upgradeIndex, or the next one that can still be reached, and ends the run
// when none is left. With devices {7, 9} from rows {2, 5} and window 2 now holding device 8,
// device 7 is marked as failed, the index goes to 1, and device 9 is started with row 5.
void CDeviceUpgrade::startCurrent()
{
    while (m_upgradeIndex < m_queue.size()) {
        const int row = m_queueRows.at(m_upgradeIndex);
        const long device = m_queue.at(m_upgradeIndex);
        // The signal names the device by its row only, so the window has to hold the queued device
        // still, or the file would be meant for a different one.
        if (devicelookup::deviceOfWindow(row) == device) {
            // The run now waits for a report. Nothing may follow the signal but the return, since
            // a directly connected slot could report back before it returns and move the index on.
            emit sig_StartUpgrade(row, m_fileEdit->text());
            return;
        }
        // The window holds another device now (or none): this one cannot be reached.
        for (int r : rowsOfDevice(device)) {
            setStageText(r, tr("Upgrade failed,") + upgradeErrorText(TELVO_ERR_DEVICE_NOT_EXIST));
            if (QProgressBar* progress = rowProgress(r)) {
                progress->setValue(0);
                progress->setStyleSheet(QLatin1String(kProgressFailed));
            }
        }
        ++m_upgradeIndex;
    }
    finishRun();
}

// Called once a device has failed or finished. Past the last device, startCurrent() ends the run.
void CDeviceUpgrade::startNextUpgrade()
{
    ++m_upgradeIndex;
    startCurrent();
}

void CDeviceUpgrade::finishRun()
{
    // By now m_upgradeIndex equals the queue's size, so later reports fail the first test in
    // onDeviceUpgrade().
    m_startButton->setText(tr("Start upgrade"));
    m_startButton->setEnabled(true);
}

// Applies a report to the rows of the device at work. The stage picks the action, the value feeds
// the bar and the code the failure text; the window and the last argument are only logged.
void CDeviceUpgrade::onDeviceUpgrade(long device, int window, int value, int stage, int code,
                                     long extra)
{
    qCDebug(lcTools) << device << window << value << stage << code << extra;
    // Only the device being upgraded moves anything: a stray or repeated report does not.
    if (m_upgradeIndex >= m_queue.size() || m_queue.at(m_upgradeIndex) != device)
        return;
    const QList<int> rows = rowsOfDevice(device);
    switch (stage) {
    case kStageFailed:
        for (int row : rows) {
            if (QProgressBar* progress = rowProgress(row)) {
                // The bar goes back to empty and turns red, and it stays so until the next run
                // with this device, a reload or onCBoxTypeChange().
                progress->setValue(0);
                progress->setTextVisible(true);
                progress->setStyleSheet(QLatin1String(kProgressFailed));
            }
            setStageText(row, tr("Upgrade failed,") + upgradeErrorText(code));
        }
        // One failure does not stop the run; the next device follows.
        startNextUpgrade();
        return;
    case kStageDone:
        for (int row : rows) {
            if (QProgressBar* progress = rowProgress(row))
                progress->setValue(kProgressMax);
            setStageText(row, tr("upgrade  success!"));
        }
        // The next device is started only after this call returns.
        FancyMessageBox::showText(tr("device is restart!"));
        startNextUpgrade();
        return;
    case kStageSending:
    case kStageApplying:
        for (int row : rows) {
            // Keeps the value within the bar's range, as QProgressBar ignores a value outside it.
            if (QProgressBar* progress = rowProgress(row))
                progress->setValue(qBound(0, value, kProgressMax));
            setStageText(row,
                         stage == kStageSending ? tr("send data!") : tr("upgrade is under way!"));
        }
        return;
    // Reports with other stages change neither the rows nor the queue.
    default:
        return;
    }
}

// Takes a login change from the client's device table to this dialog's rows, whose numbering
// differs. The model row gives the cloud ID cell, its key gives the device record, and the
// record's id gives the rows here. So model row 0 may change rows 2 and 3, if they belong to the
// same device.
void CDeviceUpgrade::onUpdateDeviceStateForUpgradeDlg(int row, int state)
{
    // The row is the device's row in the client's device table: find the device there.
    QStandardItemModel* model = CClient::Instance()->deviceModel();
    if (!model || row < 0 || row >= model->rowCount())
        return;
    const QStandardItem* keyItem = model->item(row, CClient::DevCloudId);
    if (!keyItem)
        return;
    const QString key = keyItem->data(CClient::kRoleData1).toString();
    DeviceInfoRecord record;
    // Without a key, or when no device is found for it, the rows keep their old state.
    if (key.isEmpty() || !devicelookup::readDeviceByKey(key, record))
        return;
    // The stored state changes with the text, and onStartUpBtn() goes by that state. A device that
    // has logged in since the load can therefore be upgraded without a reload.
    for (int r : rowsOfDevice(record.deviceId)) {
        if (r < m_deviceCount)
            setRowState(r, state, deviceupgrade::loginTextOnUpdate(state));
    }
}

// Writes the closing entry and hides the dialog. The queue and the start button are left as they
// are.
void CDeviceUpgrade::onClose()
{
    CClient::Instance()->writeLocalLog(-1, -1, LogCode::DeviceUpgradeWindow, 1, QString(),
                                       QString(), 0);
    accept();
}

void CDeviceUpgrade::reject()
{
    // The dialog is still visible only before the base call, so the test and the entry come first.
    // onClose() leaves through accept() and does not add a second entry here.
    if (isVisible())
        CClient::Instance()->writeLocalLog(-1, -1, LogCode::DeviceUpgradeWindow, 1, QString(),
                                           QString(), 0);
    QDialog::reject();
}

#include "moc_CDeviceUpgrade.cpp"
