/*
 * Lists a device's users and opens one of five sub-dialogs at a time to change users and groups; a
 * user is deleted from here directly. Showing the window empties m_table and requests the device's
 * table, and onUpdateConfig then binds the device and fills the list. A sub-dialog's failed
 * operation is passed straight back to it, while a success is parked in m_successCode until
 * onUpdateUserManagerInfo has taken a fresh table. m_device stays 0 until a table has arrived,
 * which keeps the sub-dialogs shut and stops a delete.
 */
#include "CUserManagerConfig.h"

#include "CUserManagerAddGroup.h"
#include "CUserManagerAddUser.h"
#include "CUserManagerDeleteGroup.h"
#include "CUserManagerModifyPassword.h"
#include "CUserManagerModifyUser.h"
#include "UserRecords.h"
#include "deviceconfig/ConfigLogging.h"
#include "telvo/TelvoClient.h"
#include "widgets/CMessageBox.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogFrame.h"
#include "widgets/HighlightedRow.h"
#include "widgets/LayoutWidth.h"
#include "widgets/WideningColumn.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QItemSelectionModel>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <cstring>

using namespace kova::layout;

// Both table buffers get their full UserTable::size here, because a read is given a raw pointer
// into them. Resizing one while a request is open could leave that request with a stale pointer.
// The sub-dialogs are children of the manager, so Qt deletes them with it.
CUserManagerConfig::CUserManagerConfig(QWidget* parent)
    : CUserManagerHost(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_addGroup(new CUserManagerAddGroup(this)), m_addUser(new CUserManagerAddUser(this)),
      m_deleteGroup(new CUserManagerDeleteGroup(this)),
      m_modifyPassword(new CUserManagerModifyPassword(this)),
      m_modifyUser(new CUserManagerModifyUser(this)),
      m_rights(users::DeviceRightNameTable::build()), m_model(new QStandardItemModel(0, 3, this)),
      m_table(UserTable::size, '\0'), m_incoming(UserTable::size, '\0'),
      m_deleteBody(this, UserAccount::size, "CUserManagerConfig")
{
    new FramelessDialogFrame(this);
    for (QDialog* d : std::initializer_list<QDialog*>{m_addGroup, m_addUser, m_deleteGroup,
                                                      m_modifyPassword, m_modifyUser})
        d->hide();

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(10);
    grid->setContentsMargins(20, 45, 20, 20);
    tableViewUser = new QTableView(this);
    tableViewUser->setObjectName("tableViewUser");
    m_model->setHorizontalHeaderLabels({tr("No."), tr("User Name"), tr("Group")});
    tableViewUser->setModel(m_model);
    tableViewUser->setColumnWidth(0, 40);
    tableViewUser->setColumnWidth(1, 200);
    tableViewUser->setColumnWidth(2, 200);
    tableViewUser->horizontalHeader()->setStretchLastSection(true);
    // A user name longer than its column takes room from the groups' column.
    new WideningColumn(tableViewUser, 1, 200);
    tableViewUser->verticalHeader()->hide();
    tableViewUser->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableViewUser->setSelectionMode(QAbstractItemView::SingleSelection);
    tableViewUser->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->addWidget(tableViewUser, 0, 0);

    auto* buttons = new QGridLayout;
    buttons->setSpacing(6);
    // Makes one button of the bottom row. Its parent is the dialog itself, which showEvent relies
    // on when it looks for direct children to widen. The slots take no argument, so the checked
    // flag of clicked() is dropped.
    auto button = [&](const char* name, const QString& text, int column,
                      void (CUserManagerConfig::*slot)()) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setMinimumSize(81, 31);
        buttons->addWidget(b, 0, column);
        connect(b, &QToolButton::clicked, this, slot);
        return b;
    };
    toolButtonModUser =
        button("toolButtonModUser", tr("ModUser"), 0, &CUserManagerConfig::onModifyUser);
    toolButtonModGroup =
        button("toolButtonModGroup", tr("ModGroup"), 1, &CUserManagerConfig::onModifyGroup);
    toolButtonModPassword = button("toolButtonModPassword", tr("ModPassword"), 2,
                                   &CUserManagerConfig::onModifyPassword);
    toolButtonAddUser =
        button("toolButtonAddUser", tr("AddUser"), 3, &CUserManagerConfig::onAddUser);
    toolButtonAddGroup =
        button("toolButtonAddGroup", tr("AddGroup"), 4, &CUserManagerConfig::onAddGroup);
    toolButtonDeleteUser =
        button("toolButtonDeleteUser", tr("DeleteUser"), 5, &CUserManagerConfig::onDeleteUser);
    toolButtonDeleteGroup =
        button("toolButtonDeleteGroup", tr("DeleteGroup"), 6, &CUserManagerConfig::onDeleteGroup);
    toolButtonRefrush =
        button("toolButtonRefrush", tr("Refresh"), 7, &CUserManagerConfig::onRefrush);
    toolButtonCancel = button("toolButtonCancel", tr("Cancel"), 8, &CUserManagerConfig::onClose);
    grid->addLayout(buttons, 1, 0);
    // The row acted on is the one highlighted.
    highlightedrow::follow(tableViewUser->selectionModel(), this,
                           [this](const QModelIndex& row) { onClickedRow(row); });

    // routeResult emits these signals, one for each sub-dialog operation. AddGroup and ModifyGroup
    // both end in m_addGroup, which serves the two operations through separate slots.
    connect(this, &CUserManagerConfig::updateDeleteGroupResult, m_deleteGroup,
            &CUserManagerDeleteGroup::onUpdateDeleteGroupResult);
    connect(this, &CUserManagerConfig::updateAddUserResult, m_addUser,
            &CUserManagerAddUser::onUpdateAddUserResult);
    connect(this, &CUserManagerConfig::updateAddGroupResult, m_addGroup,
            &CUserManagerAddGroup::onUpdateAddGroupResult);
    connect(this, &CUserManagerConfig::updateModifyGroupResult, m_addGroup,
            &CUserManagerAddGroup::onUpdateModifyGroupResult);
    connect(this, &CUserManagerConfig::updateModifyUserResult, m_modifyUser,
            &CUserManagerModifyUser::onUpdateModifyUserResult);
    connect(this, &CUserManagerConfig::updateModifyPasswordResult, m_modifyPassword,
            &CUserManagerModifyPassword::onUpdateModifyPasswordResult);

    setWindowTitle(tr("User Manager"));
    setMinimumSize(700, 500);
    resize(700, 500);
    const QRect desk = screen()->availableGeometry();
    // Centres the window on the usable part of the screen. On an area of 1920 x 1040 at (0, 0) the
    // centre is (959, 519) and that of the 700 x 500 window is (349, 249), so it moves to (610,
    // 270). The resize has to come first, since rect() is read here.
    move(desk.center() - rect().center());
}

void CUserManagerConfig::showEvent(QShowEvent* event)
{
    // Every button shows its whole text in the style in force: the dialog
    // grows beyond 700 pixels when the texts need it.
    for (QToolButton* b : findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
        b->setMinimumWidth(qMax(81, b->sizeHint().width()));
    // Comes after the loop, so that the layout already counts the buttons' new minimum widths.
    layoutwidth::widenToLayout(this);
    CUserManagerHost::showEvent(event);
    // The window may have been bound to another device since the last
    // showing: nothing is listed, and nothing can be sent, until this
    // device's table has come.
    m_device = 0;
    m_table.fill('\0');
    fillUserTable();
    // The answer lands directly in m_table, so the clearing above has to precede the request: done
    // afterwards, it could wipe a table that had just arrived. onUpdateConfig then takes over.
    emit getConfig(ConfigType::UserManager, m_table.data(), UserTable::size);
}

// A spontaneous hide comes from the window system, for example when the window is minimised. It
// leaves the sub-dialogs alone, since the manager stays bound to the same device.
void CUserManagerConfig::hideEvent(QHideEvent* event)
{
    // A sub-dialog sends to the device it was opened for, and the manager may
    // next be shown for another one: none stays open after the manager.
    if (!event->spontaneous()) {
        for (QDialog* d : std::initializer_list<QDialog*>{m_addGroup, m_addUser, m_deleteGroup,
                                                          m_modifyPassword, m_modifyUser})
            d->hide();
    }
    CUserManagerHost::hideEvent(event);
}

// Answer to the request made in showEvent. The table is already in m_table by now, so what remains
// is to bind the device and list the users. Setting m_device is what lets mayOpen and onDeleteUser
// go ahead.
void CUserManagerConfig::onUpdateConfig(ConfigType type, long device, int channel)
{
    if (type != ConfigType::UserManager)
        return;
    qCDebug(lcConfig) << "updateSystemConfig";
    m_device = device;
    m_channel = channel;
    // Set before the list is filled, because fillUserTable reads it. Channel -1 gives false;
    // channel 0, or another one, gives true.
    m_hideDefaultUser = channel != -1;
    fillUserTable();
}

// Rebuilds the list from m_table. Rows follow the order of listedUsers, which is given the hide
// flag, so a row number must not be taken for an index into the table. The name bytes in the first
// column are the link back.
void CUserManagerConfig::fillUserTable()
{
    // Removes the rows and not the whole model content: QStandardItemModel::clear() would take the
    // header labels with it.
    m_model->removeRows(0, m_model->rowCount());
    const users::RecordView t(m_table.data(), size_t(m_table.size()));
    for (int u : users::listedUsers(t, m_hideDefaultUser)) {
        const int32_t base = UserTable::user(u);
        const QString name = users::nameAt(t, base + UserAccount::userName);
        const QString group = users::nameAt(t, base + UserAccount::groupName);
        // The row is not in the model yet, so the count plus one is its number: the first user
        // gets 0 + 1 = 1.
        auto* number = new QStandardItem(QString::number(m_model->rowCount() + 1));
        number->setToolTip(name);
        // The bytes are kept beside the decoded text because onDeleteUser compares bytes, and
        // decoding need not keep two different names apart.
        number->setData(users::nameBytesAt(t, base + UserAccount::userName), NameBytesRole);
        number->setStatusTip(group);
        auto* nameItem = new QStandardItem(name);
        auto* groupItem = new QStandardItem(group);
        for (QStandardItem* i : {number, nameItem, groupItem})
            i->setTextAlignment(Qt::AlignCenter);
        m_model->appendRow({number, nameItem, groupItem});
    }
    // The chosen row was an index into the old rows and may now stand for another user, so the
    // choice does not survive a refill.
    forgetChosenRow();
}

void CUserManagerConfig::forgetChosenRow()
{
    // Nothing stays highlighted that a delete would not act on.
    m_selectedRow = -1;
    // Clears the current index as well as the selection, so neither is left pointing at a row that
    // is no longer chosen.
    tableViewUser->selectionModel()->clear();
}

// Three conditions: the manager is on screen, a device's table has arrived (m_device is 0 until
// then), and no sub-dialog is open. The last one matters because show() does not block, so the
// manager's buttons could otherwise start a second operation beside the first.
bool CUserManagerConfig::mayOpen() const
{
    if (!isVisible() || m_device <= 0)
        return false;
    for (const QDialog* d : std::initializer_list<const QDialog*>{
             m_addGroup, m_addUser, m_deleteGroup, m_modifyPassword, m_modifyUser}) {
        if (d->isVisible())
            return false;
    }
    return true;
}

void CUserManagerConfig::onAddUser()
{
    if (!mayOpen())
        return;
    const users::RecordView t(m_table.data(), size_t(m_table.size()));
    if (t.integer(UserTable::userCount) >= 59) {
        FancyMessageBox::showText(tr("The number of users isn't more than 60 !"));
        return;
    }
    m_addUser->setWindowTitle(tr("Add User"));
    m_addUser->show();
    m_addUser->setUserTable(m_device, m_channel, AddUser, m_table.data(), m_rights.keywords,
                            m_rights.texts);
}

// The dialog is filled first and shown only when setUserTable returns more than 0, so a refused
// table leaves it closed. onModifyGroup opens this same dialog; the operation code passed in tells
// the two uses apart, and the title is set anew each time.
void CUserManagerConfig::onAddGroup()
{
    if (!mayOpen())
        return;
    const users::RecordView t(m_table.data(), size_t(m_table.size()));
    if (t.integer(UserTable::groupCount) >= 49) {
        FancyMessageBox::showText(tr("The number of groups isn't more than 50 !"));
        return;
    }
    if (m_addGroup->setUserTable(m_device, m_channel, AddGroup, m_table.data(), m_rights.keywords,
                                 m_rights.texts) > 0) {
        m_addGroup->setWindowTitle(tr("Add Group"));
        m_addGroup->show();
    }
}

void CUserManagerConfig::onModifyUser()
{
    if (!mayOpen())
        return;
    if (m_modifyUser->setUserTable(m_device, m_channel, ModifyUser, m_table.data(),
                                   m_rights.keywords, m_rights.texts) > 0) {
        m_modifyUser->setWindowTitle(tr("Modify User"));
        m_modifyUser->show();
    }
}

void CUserManagerConfig::onModifyGroup()
{
    if (!mayOpen())
        return;
    if (m_addGroup->setUserTable(m_device, m_channel, ModifyGroup, m_table.data(),
                                 m_rights.keywords, m_rights.texts) > 0) {
        m_addGroup->setWindowTitle(tr("Modify Group"));
        m_addGroup->show();
    }
}

void CUserManagerConfig::onModifyPassword()
{
    if (!mayOpen())
        return;
    // A null table makes this setUserTable return -1, while the one of m_deleteGroup returns 0.
    // Testing for more than 0 covers both.
    if (m_modifyPassword->setUserTable(m_device, m_channel, ModifyPassword, m_table.data()) > 0) {
        m_modifyPassword->setWindowTitle(tr("Modify Password"));
        m_modifyPassword->show();
    }
}

void CUserManagerConfig::onDeleteGroup()
{
    if (!mayOpen())
        return;
    if (m_deleteGroup->setUserTable(m_device, m_channel, DeleteGroup, m_table.data()) > 0) {
        m_deleteGroup->setWindowTitle(tr("Delete Group"));
        m_deleteGroup->show();
    }
}

// Deletes the highlighted user after a question. The row is turned back into a table index through
// the name bytes, the user's record is copied, and the copy is sent once the answer is Yes. The
// outcome comes back through onUpdateUserManagerResult.
void CUserManagerConfig::onDeleteUser()
{
    // Copied before forgetChosenRow sets m_selectedRow to -1. The highlight is gone whatever the
    // answer, so another delete needs a new choice.
    const int row = m_selectedRow;
    forgetChosenRow();
    const users::RecordView t(m_table.data(), size_t(m_table.size()));
    int user = -1;
    if (row >= 0 && row < m_model->rowCount()) {
        const QByteArray name = m_model->item(row, 0)->data(NameBytesRole).toByteArray();
        // Searches the whole table and not just the listed users, and stops at the first match. If
        // the list left out the user at index 0, row 0 would be found at index 1, which is why the
        // row itself cannot serve as the index.
        for (int u = 0; u < tableUserCount(t) && user < 0; ++u) {
            if (users::nameBytesAt(t, UserTable::user(u) + UserAccount::userName) == name)
                user = u;
        }
    }
    // No row, or its user has left the table since (a refresh came in between).
    if (user < 0 || m_device <= 0) {
        FancyMessageBox::showText(tr("Please Select One User!"));
        return;
    }
    // The user asked about is the one deleted, even if a new table comes in
    // while the question is open and the indexes move.
    const QByteArray record = users::userAsRead(t, user);
    // Device and channel are copied for the same reason as the record: the question runs an event
    // loop, and the members may change before it returns.
    const long device = m_device;
    const int channel = m_channel;
    // Only 0, the Yes button, goes on. No, and closing the question without a choice, leave the
    // device untouched.
    if (CMessageBox::information(QApplication::activeWindow(), tr("Prompt"),
                                 tr("Are you sure to delete this User?"), tr("Yes"), tr("No"),
                                 QString(), 0, -1) != 0)
        return;
    m_deleteBody.load(record);
    Telvo_Client_SetDeviceConfig(device, channel, DeleteUser, m_deleteBody.bytes().constData(),
                                 m_deleteBody.size());
}

// Serves the "Refresh" button and the re-read after a successful operation. It reads into
// m_incoming so that m_table, which the list and the sub-dialogs are built from, stays whole if
// the read fails.
void CUserManagerConfig::onRefrush()
{
    // Through the window's request bookkeeping: the answer is checked for
    // device, channel and size before it lands in m_incoming.
    emit getConfig(ConfigType::UserManagerInfo, m_incoming.data(), UserTable::size);
}

void CUserManagerConfig::onClose()
{
    close();
}

// An invalid index has row -1, the same value that stands for no choice.
void CUserManagerConfig::onClickedRow(const QModelIndex& index)
{
    m_selectedRow = index.row();
}

// Only DeleteGroup gets the table along with the result, because its dialog stays open after a
// success and has to list the remaining groups. After a success this runs when m_table already
// holds the re-read table.
void CUserManagerConfig::routeResult(int code, int result)
{
    switch (code) {
    case DeleteGroup:
        emit updateDeleteGroupResult(m_table.data(), result);
        break;
    case AddGroup:
        emit updateAddGroupResult(result);
        break;
    case AddUser:
        emit updateAddUserResult(result);
        break;
    case ModifyUser:
        emit updateModifyUserResult(result);
        break;
    case ModifyGroup:
        emit updateModifyGroupResult(result);
        break;
    case ModifyPassword:
        emit updateModifyPasswordResult(result);
        break;
    default:
        break;
    }
}

// Receives the device's answer to an operation. A result of 1 or more is a success. For AddGroup,
// say, the code is stored and a refresh starts, and the dialog hears of it from
// onUpdateUserManagerInfo. DeleteUser has no dialog, so it is reported here at once and leaves
// m_successCode alone.
void CUserManagerConfig::onUpdateUserManagerResult(long, int, ConfigType type, int result)
{
    if (!isUserOperation(type))
        return;
    const int code = kova::wire::code(type); // an account operation (UserOperation)
    if (result >= 1) {
        if (code == DeleteUser)
            FancyMessageBox::showText(tr("Delete User Success!"));
        else
            m_successCode = code;
        onRefrush();
        return;
    }
    if (code == DeleteUser) {
        FancyMessageBox::showText(tr("Delete User Failed!"));
        return;
    }
    // A failure changes nothing in the table, so it needs no re-read and goes to the dialog
    // directly, with the result value that tells the reason.
    routeResult(code, result);
}

// Takes the answer to a refresh. With data, the table is replaced and listed first, and only then
// is a waiting success passed on, so the dialog told of it finds the new table. `data` must hold
// at least UserTable::size bytes, the amount copied.
void CUserManagerConfig::onUpdateUserManagerInfo(long device, int channel, ConfigType type,
                                                 char* data, int result)
{
    if (type != ConfigType::UserManagerInfo)
        return;
    // Without data the read failed: the list stays as it was.
    if (data) {
        // memcpy must not be given overlapping buffers, so the copy is left out when the data
        // already lies in m_table.
        if (data != m_table.data())
            std::memcpy(m_table.data(), data, size_t(UserTable::size));
        // A refresh after a failed first read binds the device whose table is
        // now listed, as that read would have.
        if (m_device <= 0 && device > 0) {
            m_device = device;
            m_channel = channel;
            m_hideDefaultUser = channel != -1;
        }
        fillUserTable();
    }
    // Only the dialog whose own operation succeeded hears of it, and only
    // while it is open; a plain "Refresh" reports nothing.
    const int code = m_successCode;
    // Cleared before a dialog is told, so one success is reported once and a later refresh finds
    // 0.
    m_successCode = 0;
    if (code == 0)
        return;
    CUserSubDialog* dialog = nullptr;
    switch (code) {
    case DeleteGroup:
        dialog = m_deleteGroup;
        break;
    case AddUser:
        dialog = m_addUser;
        break;
    case AddGroup:
    case ModifyGroup:
        // The group dialog may have been reopened for the other operation while the table was
        // being read. If AddGroup succeeded and the dialog is now in ModifyGroup mode, the success
        // is dropped and not shown as that of the modification.
        dialog = m_addGroup->mode() == code ? m_addGroup : nullptr;
        break;
    case ModifyUser:
        dialog = m_modifyUser;
        break;
    case ModifyPassword:
        dialog = m_modifyPassword;
        break;
    default:
        break;
    }
    if (!dialog || !dialog->isVisible())
        return;
    // The operation itself succeeded and only the re-read failed. Routing this result would make
    // the dialog report a failed operation, so it is told that the answer is unconfirmed.
    // Otherwise the value passed on is the read's result, which is 1 or more here and counts as
    // success.
    if (!data || result < 1)
        dialog->answeredUnconfirmed();
    else
        routeResult(code, result);
}

// Has to run before the host is asked for a manager. The factory lets the host create one without
// knowing this class.
void registerUserManager()
{
    CUserManagerHost::setFactory([](QWidget* parent) { return new CUserManagerConfig(parent); });
}

#include "moc_CUserManagerConfig.cpp"
