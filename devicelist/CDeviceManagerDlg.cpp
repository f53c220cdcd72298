/*
 * Shows the devices found on the network next to those already added and lets the user search,
 * add, remove, edit and re-address them. Both tables display models that CClient hands out, and a
 * row number in a table is passed on to CClient as it is. A removal is answered by a signal:
 * startRemoval locks the middle buttons and setBtnEnabled takes the answer. The layout is measured
 * and applied in fitDesktop, which runs at construction, when the dialog is shown and when a
 * listed name needs more room.
 */
#include "CDeviceManagerDlg.h"

#include "CAddDeviceDlg.h"
#include "CChannelStatusDlg.h"
#include "CModifyDeviceIP.h"
#include "DesktopSize.h"
#include "DeviceListLogic.h"
#include "core/CClient.h"
#include "core/ClientTexts.h"
#include "core/DeviceLookup.h"
#include "core/ProgramValues.h"
#include "core/RightsGate.h"
#include "core/Settings.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogFrame.h"
#include "widgets/TableColumns.h"
#include "widgets/WideningColumn.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>

using telvo::LogCode;

namespace {

// What is left of 1024 px between the two shrunk group boxes (2 x 460), the
// margins (2 x 4) and the spacing (2 x 4); wider where a button's text needs it.
constexpr int kMiddleButtonWidth = 84;

// Record fields are character arrays of fixed size that may be filled to the end without a zero,
// so the search for the end stops at width: four bytes holding abcd give abcd and nothing behind
// them is read. The callers pass sizeof of the array, which would be wrong for a pointer.
QString recordText(const char* field, size_t width)
{
    return QString::fromUtf8(field, int(qstrnlen(field, uint(width))));
}

// The record is a copy taken at the time of the call. After an edit it has to be read again, as
// showChannelInfo does to learn the name that was kept.
DeviceInfoRecord deviceRecord(const QString& key)
{
    DeviceInfoRecord record;
    devicelookup::readDeviceByKey(key, record);
    return record;
}

// Sample texts for measuring, not for display: fitColumns sizes the last column of the found
// devices by them. A delay whose text is longer than these is not allowed for until it is added
// here.
QStringList networkTexts()
{
    QStringList texts{QCoreApplication::translate("CClient", "Testting")};
    for (const int delayMs : {-2, -1, 0, 50, 200, 900})
        texts.append(networkQualityText(delayMs));
    return texts;
}

// The same for the last column of the added devices, with login states as samples. A new state
// with a long text belongs in this list too.
QStringList statusTexts()
{
    QStringList texts;
    for (const int state : {1, 0, -3, -4, -7, -8, -15, -27, -28})
        texts.append(loginStateText(state, LoginTextTable::DeviceStatus));
    return texts;
}

// currentIndex returns an invalid index when no cell is current, for example in an empty table;
// callers then ask the user to select a row.
bool validIndex(const QModelIndex& index)
{
    return index.isValid() && index.row() >= 0 && index.column() >= 0 && index.model();
}

} // namespace

CDeviceManagerDlg::CDeviceManagerDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setupUi();
    new FramelessDialogFrame(this);
    // A hidden button takes no room in a layout, so this and applyRights come before fitDesktop
    // measures the rows of buttons.
    m_refreshBtn->hide();
    applyRights();

    CClient* client = CClient::Instance();
    // The models are set before the columns are fitted, because a header has no sections to size
    // until its view has a model with columns.
    m_usableDevices->setModel(client->lanModel());
    m_existingDevices->setModel(client->deviceModel());
    // fitColumns runs first, as an argument, and its result gives the helper the width the last
    // column needs, which can't be read from the view once that column is stretched.
    m_usableNames = new WideningColumn(m_usableDevices, CClient::LanName,
                                       fitColumns(m_usableDevices, networkTexts()));
    m_existingNames = new WideningColumn(m_existingDevices, CClient::DevName,
                                         fitColumns(m_existingDevices, statusTexts()));
    for (WideningColumn* names : {m_usableNames, m_existingNames})
        connect(names, &WideningColumn::neededWidthChanged, this,
                &CDeviceManagerDlg::onNamesNeedRoom);
    // This needs both name helpers, as neededTableWidth asks them for the width of the columns.
    fitDesktop();

    connect(m_reSearchBtn, &QPushButton::clicked, this, &CDeviceManagerDlg::onSearchDevice);
    connect(m_refreshBtn, &QPushButton::clicked, this, &CDeviceManagerDlg::onRefresh);
    connect(m_addManualBtn, &QPushButton::clicked, this, &CDeviceManagerDlg::onAddManual);
    connect(m_addBtn, &QPushButton::clicked, this, &CDeviceManagerDlg::onAddDevice);
    connect(m_addAllBtn, &QPushButton::clicked, this, &CDeviceManagerDlg::onAddAll);
    connect(m_removeBtn, &QPushButton::clicked, this, &CDeviceManagerDlg::onRemoveDevice);
    connect(m_removeAll, &QPushButton::clicked, this, &CDeviceManagerDlg::onRemoveAll);
    connect(m_statusBtn, &QPushButton::clicked, this, &CDeviceManagerDlg::onStatus);
    connect(m_exitBtn, &QPushButton::clicked, this, &CDeviceManagerDlg::onExit);
    connect(m_modifyIPBtn, &QPushButton::clicked, this, &CDeviceManagerDlg::onModifyIP);
    connect(m_existingDevices, &QTableView::doubleClicked, this,
            &CDeviceManagerDlg::onDoubleClickedDevicesTable);
    connect(m_autoModifyIPcheckBox, &QCheckBox::stateChanged, this,
            &CDeviceManagerDlg::onStateChangedAutoModifyIP);
    m_searchTimer = new QTimer(this);
    // The same time goes to searchLanDevices, so the search button stays disabled for as long as
    // the search is asked to run.
    m_searchTimer->setInterval(kSearchMs);
    connect(m_searchTimer, &QTimer::timeout, this, &CDeviceManagerDlg::slotOnTimeOut);
    // The answer to a removal arrives here. Without this connection the middle buttons would stay
    // disabled after startRemoval.
    connect(client, &CClient::updateDeviceManagerBtnEnabled, this,
            &CDeviceManagerDlg::setBtnEnabled);
}

CDeviceManagerDlg::~CDeviceManagerDlg() = default;

void CDeviceManagerDlg::setupTable(QTableView* table)
{
    table->setContextMenuPolicy(Qt::NoContextMenu);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setDefaultSectionSize(10);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setDefaultSectionSize(22);
}

void CDeviceManagerDlg::setupUi()
{
    setObjectName(QStringLiteral("DeviceManagerDlg"));
    resize(966, 648);
    setStyleSheet(
        QStringLiteral("QGroupBox { border: none; }"
                       "QHeaderView::section { background-color: rgb(240,240,240); color: #1f2429;"
                       " padding-left: 4px;"
                       " padding-top: 4px; padding-bottom: 4px; border: 1px solid gray;"
                       " border-top: none; border-left: none; }"));
    // The buttons start as children of the dialog; those placed in a group box's layout become
    // children of that box.
    const auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    m_groupBox = new QGroupBox(this);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    m_refreshBtn = button("RefreshBtn");
    m_usableDevices = new QTableView(m_groupBox);
    m_usableDevices->setObjectName(QStringLiteral("UsableDevices"));
    m_reSearchBtn = button("ReSearchBtn");
    m_addBtn = button("AddBtn");
    m_addAllBtn = button("AddAllBtn");
    m_removeBtn = button("RemoveBtn");
    m_removeAll = button("RemoveAll");
    m_groupBox2 = new QGroupBox(this);
    m_groupBox2->setObjectName(QStringLiteral("groupBox_2"));
    m_existingDevices = new QTableView(m_groupBox2);
    m_existingDevices->setObjectName(QStringLiteral("ExistingDevices"));
    m_addManualBtn = button("AddManualBtn");
    m_autoModifyIPcheckBox = new QCheckBox(this);
    m_autoModifyIPcheckBox->setObjectName(QStringLiteral("AutoModifyIPcheckBox"));
    m_modifyIPBtn = button("ModifyIPBtn");
    m_statusBtn = button("StatusBtn");
    m_exitBtn = button("ExitBtn");
    setupTable(m_usableDevices);
    setupTable(m_existingDevices);

    // The tables are 18 px narrower than their group boxes: 9 px on each side.
    auto* left = new QVBoxLayout(m_groupBox);
    left->setContentsMargins(9, 22, 9, 6);
    left->setSpacing(4);
    left->addWidget(m_usableDevices, 1);
    auto* leftBottom = new QHBoxLayout;
    leftBottom->addWidget(m_refreshBtn);
    leftBottom->addStretch();
    leftBottom->addWidget(m_reSearchBtn);
    left->addLayout(leftBottom);

    // This layout and m_columns are members because fitDesktop turns them: the middle buttons
    // stand in a column between the tables, or in a row when the tables are stacked.
    m_middle = new QBoxLayout(QBoxLayout::TopToBottom);
    // With a stretch at either end the buttons stay centred in both directions.
    m_middle->addStretch();
    for (QPushButton* b : {m_addBtn, m_addAllBtn, m_removeBtn, m_removeAll})
        m_middle->addWidget(b);
    m_middle->addStretch();

    auto* right = new QVBoxLayout(m_groupBox2);
    right->setContentsMargins(9, 22, 9, 6);
    right->setSpacing(4);
    right->addWidget(m_existingDevices, 1);
    auto* rightBottom = new QHBoxLayout;
    rightBottom->addWidget(m_addManualBtn);
    rightBottom->addWidget(m_autoModifyIPcheckBox);
    rightBottom->addStretch();
    rightBottom->addWidget(m_modifyIPBtn);
    rightBottom->addWidget(m_statusBtn);
    right->addLayout(rightBottom);

    m_columns = new QBoxLayout(QBoxLayout::LeftToRight);
    m_columns->setSpacing(4);
    m_columns->addWidget(m_groupBox, 1);
    m_columns->addLayout(m_middle);
    m_columns->addWidget(m_groupBox2, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_exitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 40, 4, 6);
    layout->setSpacing(4);
    layout->addLayout(m_columns, 1);
    layout->addLayout(bottom);
    // The texts must be in place before fitDesktop runs, which takes the width of the buttons from
    // their size hints.
    retranslateUi();
}

void CDeviceManagerDlg::retranslateUi()
{
    // The context is named here because tr would look under the class name, CDeviceManagerDlg, and
    // not under DeviceManagerDlg.
    setWindowTitle(QCoreApplication::translate("DeviceManagerDlg", "Device Manage"));
    const auto t = [](const char* text) {
        return QCoreApplication::translate("DeviceManagerDlg", text);
    };
    m_groupBox->setTitle(t(QT_TRANSLATE_NOOP("DeviceManagerDlg", "Has been discovered devices:")));
    m_refreshBtn->setText(t(QT_TRANSLATE_NOOP("DeviceManagerDlg", "Refresh Signal")));
    m_reSearchBtn->setText(t(QT_TRANSLATE_NOOP("DeviceManagerDlg", "Search Again")));
    m_addBtn->setText(t(QT_TRANSLATE_NOOP("DeviceManagerDlg", "Add")));
    m_addAllBtn->setText(t(QT_TRANSLATE_NOOP("DeviceManagerDlg", "Add All")));
    m_removeBtn->setText(t(QT_TRANSLATE_NOOP("DeviceManagerDlg", "Remove")));
    m_removeAll->setText(t(QT_TRANSLATE_NOOP("DeviceManagerDlg", "Remove All")));
    m_groupBox2->setTitle(t(QT_TRANSLATE_NOOP("DeviceManagerDlg", "Has been added devices:")));
    m_addManualBtn->setText(t(QT_TRANSLATE_NOOP("DeviceManagerDlg", "Manual Add")));
    m_autoModifyIPcheckBox->setText(t(QT_TRANSLATE_NOOP("DeviceManagerDlg", "Auto Modify IP")));
    m_modifyIPBtn->setText(t(QT_TRANSLATE_NOOP("DeviceManagerDlg", "Modify IP")));
    m_statusBtn->setText(t(QT_TRANSLATE_NOOP("DeviceManagerDlg", "Channel Info")));
    m_exitBtn->setText(t(QT_TRANSLATE_NOOP("DeviceManagerDlg", "Quit")));
}

int CDeviceManagerDlg::fitColumns(QTableView* table, const QStringList& lastColumnTexts)
{
    // The usual widths where the texts fit them; wider where the program's font needs
    // it: a column shows its header and its longest text whole (a cloud ID of 16
    // hexadecimal digits or "Unavailable", the longest address and port).
    table->ensurePolished();
    // Looks for the widest hexadecimal digit in the table's font and repeats it 16 times. The
    // first pass takes 0 because widestId is still empty, and of two equally wide digits the
    // earlier one stays.
    QString widestId;
    for (const QChar c : QStringLiteral("0123456789ABCDEF"))
        if (widestId.isEmpty() || table->fontMetrics().horizontalAdvance(c) >
                                      table->fontMetrics().horizontalAdvance(widestId.at(0)))
            widestId = QString(16, c);
    // Each entry pairs a usual width with the texts that may raise it: the 125 for addresses grows
    // just when the longest address and port needs more. An empty list leaves the usual width
    // alone.
    tablecolumns::fit(table,
                      {{30, {QStringLiteral("36")}},
                       {90, {}},
                       {125, {widestId, QCoreApplication::translate("CClient", "Unavailable")}},
                       {125, {QStringLiteral("255.255.255.255:65535")}},
                       {60, lastColumnTexts}});
    return table->columnWidth(kColumns - 1);
}

// The scroll bar is counted whether it is shown or not, so the columns still fit once the rows
// overflow. With columns of 430 px, a frame of 1 px and a bar of 17 px the result is 430 + 2 + 17
// = 449.
int CDeviceManagerDlg::neededTableWidth(const QTableView* table, const WideningColumn* names) const
{
    // The stretched last column counts with what its texts need, the names with the
    // longest one listed.
    return names->neededColumnsWidth() + 2 * table->frameWidth() +
           table->verticalScrollBar()->sizeHint().width();
}

void CDeviceManagerDlg::onNamesNeedRoom()
{
    // A longer name than the tables hold makes the dialog wider, as far as the screen
    // allows; the dialog never shrinks while open.
    if (neededTableWidth(m_usableDevices, m_usableNames) > m_usableDevices->width() ||
        neededTableWidth(m_existingDevices, m_existingNames) > m_existingDevices->width())
        fitDesktop();
}

// A spontaneous show event comes from the window system, such as when a minimised window is
// restored. Fitting again at that point would move the dialog away from where the user had put it.
void CDeviceManagerDlg::showEvent(QShowEvent* event)
{
    // The dialog is kept between openings: it fits the desktop as it is now, the
    // resolution may have been lowered since.
    if (!event->spontaneous())
        fitDesktop();
    QDialog::showEvent(event);
}

// Works in three steps: it collects the widths the contents need, lets DeviceListLogic::fitManager
// choose an arrangement for the desktop, and applies the directions, sizes and position that come
// back.
void CDeviceManagerDlg::fitDesktop()
{
    DeviceListLogic::ManagerNeeds needs;
    // Both tables get the same width, so the one that needs more decides.
    needs.tableWidth = qMax(neededTableWidth(m_usableDevices, m_usableNames),
                            neededTableWidth(m_existingDevices, m_existingNames));
    // The group boxes' rows of buttons need their room too.
    for (QGroupBox* group : {m_groupBox, m_groupBox2}) {
        // tableWidth is measured inside the group box, so the side margins are taken off its
        // minimum: 500 px with margins of 9 on each side leaves 482.
        const QMargins margins = group->layout()->contentsMargins();
        needs.tableWidth = qMax(needs.tableWidth, group->layout()->minimumSize().width() -
                                                      margins.left() - margins.right());
    }
    // The widest of the four buttons has to be known before a width is set, hence two loops. Size
    // hints of 70, 96, 80 and 90 give 96 to each button; if none exceeded 84, they would get 84.
    for (QPushButton* b : {m_addBtn, m_addAllBtn, m_removeBtn, m_removeAll})
        needs.middleWidth =
            qMax(needs.middleWidth, qMax(kMiddleButtonWidth, b->sizeHint().width()));
    for (QPushButton* b : {m_addBtn, m_addAllBtn, m_removeBtn, m_removeAll})
        b->setFixedWidth(needs.middleWidth);

    const QSize desktop = DesktopSize::current();
    const DeviceListLogic::ManagerGeometry g = DeviceListLogic::fitManager(desktop, needs);
    // Kept for the messages that ask for a selection, which say above and below instead of left
    // and right when the tables are stacked.
    m_stacked = g.stacked;
    m_columns->setDirection(g.stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_middle->setDirection(g.stacked ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    for (QGroupBox* group : {m_groupBox, m_groupBox2}) {
        if (g.stacked) {
            group->setFixedWidth(g.groupWidth);
            // An earlier side-by-side fit fixed the height by setting minimum and maximum to the
            // same value. Both are released here, so the stacked boxes can share the height of the
            // dialog.
            group->setMinimumHeight(0);
            group->setMaximumHeight(QWIDGETSIZE_MAX);
        } else {
            group->setFixedSize(g.groupWidth, g.groupHeight);
        }
    }
    // The tables follow the same rule as their boxes; a fixed height left on a table would keep
    // its box from shrinking.
    for (QTableView* table : {m_usableDevices, m_existingDevices}) {
        if (g.stacked) {
            table->setFixedWidth(g.tableWidth);
            table->setMinimumHeight(0);
            table->setMaximumHeight(QWIDGETSIZE_MAX);
        } else {
            table->setFixedSize(g.tableWidth, g.tableHeight);
        }
    }
    // A minimum size left from before would stop the resize below from making the dialog smaller.
    setMinimumSize(QSize(0, 0));
    resize(g.dialog);
    move(g.position);
    // Places the children now and not at the next event, so that the table widths onNamesNeedRoom
    // compares are the new ones.
    layout()->activate();
}

void CDeviceManagerDlg::applyRights()
{
    // setVisible(false) only: the box and button come back with the rights.
    m_autoModifyIPcheckBox->setVisible(RightsGate::loggedInUserHolds(TELVO_RIGHT_AUTO_BUILD_NET));
    m_modifyIPBtn->setVisible(RightsGate::loggedInUserHolds(TELVO_RIGHT_MODIFY_IP));
}

bool CDeviceManagerDlg::updateAutoModifyIPCheck()
{
    // When the value differs from the box, setChecked emits stateChanged and
    // onStateChangedAutoModifyIP runs, which writes the same value back and sets the Modify IP
    // button. When it is equal nothing is emitted.
    m_autoModifyIPcheckBox->setChecked(g_autoModifyIP);
    return true;
}

bool CDeviceManagerDlg::isRoundRobinRunning()
{
    // An empty m_roundRobinQuery counts as not running. When the answer is yes the message is
    // shown here, so callers simply return.
    if (!m_roundRobinQuery || !m_roundRobinQuery())
        return false;
    FancyMessageBox::showText(
        tr("Currently in the Round-Robin state, you can not add or remove devices!"));
    return true;
}

void CDeviceManagerDlg::onSearchDevice()
{
    // The button comes back in slotOnTimeOut when the time is over, not through an answer to the
    // search.
    m_reSearchBtn->setEnabled(false);
    m_searchTimer->start();
    CClient::Instance()->searchLanDevices(kSearchMs);
}

void CDeviceManagerDlg::slotOnTimeOut()
{
    m_reSearchBtn->setEnabled(true);
    // A QTimer repeats by default and has to be stopped to fire just once per search.
    m_searchTimer->stop();
}

void CDeviceManagerDlg::onRefresh()
{
    CClient::Instance()->testDevicesNetwork();
}

void CDeviceManagerDlg::onAddManual()
{
    CAddDeviceDlg dialog;
    // The result is not needed: the dialog has added the device itself by the time it is accepted.
    dialog.exec();
}

QString CDeviceManagerDlg::selectFoundDeviceText() const
{
    return m_stacked ? tr("Please select one item in the list above!")
                     : tr("Please select one item in the left!");
}

QString CDeviceManagerDlg::selectAddedDeviceText() const
{
    return m_stacked ? tr("Please select one item in the list below!")
                     : tr("Please select one item in the right!");
}

void CDeviceManagerDlg::onAddDevice()
{
    if (isRoundRobinRunning())
        return;
    const QModelIndex index = m_usableDevices->currentIndex();
    if (!validIndex(index)) {
        FancyMessageBox::showText(selectFoundDeviceText());
        return;
    }
    // The view shows lanModel directly, with no sorting or filtering model between, so its row is
    // the row in that model.
    const int result = CClient::Instance()->addLanDevices(index.row());
    if (result >= 1) {
        FancyMessageBox::showText(tr("Equipment added successfully!"));
        return;
    }
    FancyMessageBox::showText(DeviceListLogic::addFailureText(result, "CDeviceManagerDlg"));
}

void CDeviceManagerDlg::onAddAll()
{
    if (isRoundRobinRunning())
        return;
    // -1 stands for the whole list where onAddDevice passes one row. The result is not reported to
    // the user here.
    CClient::Instance()->addLanDevices(-1);
}

void CDeviceManagerDlg::setMiddleButtonsEnabled(bool enabled)
{
    for (QPushButton* b : {m_addBtn, m_addAllBtn, m_removeBtn, m_removeAll})
        b->setEnabled(enabled);
}

// Shared by both removals: row is a row of the added devices, or -1 for the whole list.
void CDeviceManagerDlg::startRemoval(int row)
{
    // The flag and the lock must be set before the request, because the answer can arrive while
    // removeDeviceRow is still running. Set afterwards, they would stay on with no answer left to
    // end them.
    m_removalPending = true;
    setMiddleButtonsEnabled(false);
    // A request the library refuses at once is answered at once (setBtnEnabled), which
    // tells the user why.
    CClient::Instance()->removeDeviceRow(row);
}

void CDeviceManagerDlg::onRemoveDevice()
{
    if (isRoundRobinRunning())
        return;
    const QModelIndex index = m_existingDevices->currentIndex();
    if (!validIndex(index)) {
        FancyMessageBox::showText(selectAddedDeviceText());
        return;
    }
    startRemoval(index.row());
}

void CDeviceManagerDlg::onRemoveAll()
{
    if (isRoundRobinRunning())
        return;
    startRemoval(-1);
}

void CDeviceManagerDlg::setBtnEnabled(bool enabled, bool removed)
{
    // Every answer ends the pending state, also a failed one, and a failed one says
    // why in the library's words.
    m_removalPending = false;
    FancyMessageBox::showText(removed
                                  ? tr("Remove Device Success!")
                                  : CClient::resultText(CClient::Instance()->lastRemovalResult()));
    // The signal itself says whether the buttons may be used again; this does not depend on
    // whether the removal succeeded.
    setMiddleButtonsEnabled(enabled);
}

QString CDeviceManagerDlg::deviceKeyOfRow(int row) const
{
    // The key is stored as extra data on the cloud ID cell, apart from the text the cell shows. A
    // row without such a cell gives an empty key.
    const QStandardItem* item = CClient::Instance()->deviceModel()->item(row, CClient::DevCloudId);
    return item ? item->data(CClient::kRoleData1).toString() : QString();
}

void CDeviceManagerDlg::onStatus()
{
    const QModelIndex index = m_existingDevices->currentIndex();
    if (!validIndex(index)) {
        FancyMessageBox::showText(selectAddedDeviceText());
        return;
    }
    showChannelInfo(index.row());
}

void CDeviceManagerDlg::onDoubleClickedDevicesTable(const QModelIndex& index)
{
    // While a removal is pending the rows may move up or vanish, so a double click could open
    // another device than the one meant; it is turned away like an invalid index.
    if (!validIndex(index) || m_removalPending) {
        FancyMessageBox::showText(selectAddedDeviceText());
        return;
    }
    showChannelInfo(index.row());
}

// Runs the form on a copy of the record, works out which of the three values changed, sends them
// in one request, and then updates the row and logs each change.
void CDeviceManagerDlg::showChannelInfo(int row)
{
    const QString key = deviceKeyOfRow(row);
    const DeviceInfoRecord record = deviceRecord(key);
    const QString oldName = recordText(record.name, sizeof record.name);
    const QString oldUser = recordText(record.userName, sizeof record.userName);
    const QString address = recordText(record.ip, sizeof record.ip);

    CChannelStatusDlg dialog;
    // The library hands out no password: the field shows a stand-in for it.
    dialog.setDeviceInfo(recordText(record.serial, sizeof record.serial), oldName, oldUser,
                         QString(), record.protocolKind);
    dialog.showStoredPassword();
    // The fields hold fewer characters than the library keeps: a field is changed when
    // it differs from what it showed, and one left alone sends the record's whole text.
    const QString shownName = dialog.deviceName();
    const QString shownUser = dialog.userName();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A name of 40 characters shows as its first 31. If just the login is edited, nameChanged is
    // false and the 40 characters of oldName are sent, not the 31 in the field.
    const bool nameChanged = dialog.deviceName() != shownName;
    const bool userChanged = dialog.userName() != shownUser;
    const QString name = nameChanged ? dialog.deviceName() : oldName;
    const QString user = userChanged ? dialog.userName() : oldUser;
    // Null keeps the device's password; an empty one (the stand-in cleared) is sent.
    const QString password = dialog.password();
    const bool passwordChanged = !password.isNull();
    // Pressing OK without a change ends here, with no request and no log entry.
    if (!nameChanged && !userChanged && !passwordChanged)
        return;

    CClient* client = CClient::Instance();
    // One request carries name, login and password, so its single result decides how the log
    // entries of the changed fields are marked.
    const int result = client->editDevice(key, user, password, name);
    const long device = record.deviceId;
    if (result > 0) {
        // The name as the library keeps it: an empty one leaves the old name, a long one
        // is cut to the record's room.
        const DeviceInfoRecord kept = deviceRecord(key);
        const QString keptName = recordText(kept.name, sizeof kept.name);
        QStandardItem* nameItem = client->deviceModel()->item(row, CClient::DevName);
        // The item is missing if the row no longer exists; the edit is still logged below.
        if (nameItem) {
            nameItem->setText(keptName);
            nameItem->setTextAlignment(Qt::AlignCenter);
        }
        // Compares what was kept and not what was typed: a name cleared in the form leaves
        // keptName equal to oldName, and no entry is written.
        if (keptName != oldName)
            client->writeLocalLog(device, row, LogCode::DeviceNameModified, 1, oldName, keptName);
        if (userChanged)
            client->writeLocalLog(device, row, LogCode::DeviceUserModified, 1, address, QString());
        if (passwordChanged)
            client->writeLocalLog(device, row, LogCode::DevicePasswordModified, 1, address,
                                  QString());
        return;
    }
    // An invalid parameter is reported to the user as a name already in use; other results of 0 or
    // below get the general text.
    FancyMessageBox::showText(result == TELVO_ERR_INVALID_PARAM
                                  ? tr("The device name has existing!")
                                  : tr("Modify device name  failed!"));
    // After a failure the entries follow what the user changed in the form. They carry 0 where a
    // success carries 1, and the name entry holds the address in place of the old and new names.
    if (nameChanged)
        client->writeLocalLog(device, row, LogCode::DeviceNameModified, 0, address, QString());
    if (userChanged)
        client->writeLocalLog(device, row, LogCode::DeviceUserModified, 0, address, QString());
    if (passwordChanged)
        client->writeLocalLog(device, row, LogCode::DevicePasswordModified, 0, address, QString());
}

void CDeviceManagerDlg::onModifyIP()
{
    const QModelIndex index = m_existingDevices->currentIndex();
    if (!validIndex(index) || m_removalPending) {
        FancyMessageBox::showText(selectAddedDeviceText());
        return;
    }
    const DeviceInfoRecord record = deviceRecord(deviceKeyOfRow(index.row()));
    // A kind other than 0 is refused before the dialog is made; the same value makes
    // showChannelInfo show the cloud ID as unavailable.
    if (record.protocolKind != 0) {
        FancyMessageBox::showText(tr("Onvif device isn't support Modify IP!"));
        return;
    }
    // Created at the first use and kept for later ones. The device is therefore set on each call,
    // or the dialog would still hold the one from the last time.
    if (!m_modifyDeviceIP)
        m_modifyDeviceIP = new CModifyDeviceIP(this);
    m_modifyDeviceIP->setDeviceKey(recordText(record.serial, sizeof record.serial),
                                   recordText(record.mac, sizeof record.mac));
    // Centring needs the dialog's size, so it follows the creation, and it is repeated on each
    // call because the desktop may have changed.
    m_modifyDeviceIP->move(
        DeviceListLogic::centred(DesktopSize::current(), m_modifyDeviceIP->size()));
    m_modifyDeviceIP->exec();
}

void CDeviceManagerDlg::onStateChangedAutoModifyIP(int state)
{
    // state is a Qt::CheckState: 0 is unchecked and 2 is checked.
    const bool on = state > 0;
    // The setting lives in three places that must agree: the global value read by
    // updateAutoModifyIPCheck, the stored user setting and the library.
    g_autoModifyIP = on;
    writeUserSetting(QStringLiteral("Local/AutoModifyIP"), on ? 1 : 0);
    Telvo_Client_SetAutoModifyIP(on ? 1 : 0);
    // Addresses can be changed by hand just while the automatic change is off.
    m_modifyIPBtn->setEnabled(!on);
}

void CDeviceManagerDlg::onExit()
{
    // onExit finishes with accept and so does not pass through reject, which writes the same
    // entry; one closing is logged once.
    CClient::Instance()->writeLocalLog(-1, -1, LogCode::DeviceManagerClosed, 1, QString(),
                                       QString());
    accept();
}

void CDeviceManagerDlg::reject()
{
    // Escape and closing the window both lead here in QDialog. The test keeps a call on a dialog
    // that is already hidden from logging a second closing.
    if (isVisible())
        CClient::Instance()->writeLocalLog(-1, -1, LogCode::DeviceManagerClosed, 1, QString(),
                                           QString());
    QDialog::reject();
}

#include "moc_CDeviceManagerDlg.cpp"
