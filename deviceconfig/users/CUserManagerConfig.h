// "User Manager": the device's own users with their groups, and the hub of
// the five sub-dialogs that add, change and delete users and groups. It holds
// the device's user table, reads it on every showing (type 50) and after
// every successful operation (type 58), sends "DeleteUser" itself and routes
// each operation result to the dialog that sent it.
#pragma once

#include "UserTableSupport.h"
#include "deviceconfig/BoundRecord.h"
#include "deviceconfig/UserManagerHost.h"

#include <QByteArray>

class CUserManagerAddGroup;
class CUserManagerAddUser;
class CUserManagerDeleteGroup;
class CUserManagerModifyPassword;
class CUserManagerModifyUser;
class QModelIndex;
class QStandardItemModel;
class QTableView;
class QToolButton;

class CUserManagerConfig : public CUserManagerHost
{
    Q_OBJECT
public:
    // The user name's bytes as the device wrote them, kept in each row's
    // first column: what a delete looks the user up by.
    static constexpr int NameBytesRole = Qt::UserRole;

    explicit CUserManagerConfig(QWidget* parent = nullptr);

    // The sub-dialogs and the list (tests drive them).
    CUserManagerAddGroup* addGroupDialog() const { return m_addGroup; }
    CUserManagerAddUser* addUserDialog() const { return m_addUser; }
    CUserManagerDeleteGroup* deleteGroupDialog() const { return m_deleteGroup; }
    CUserManagerModifyPassword* modifyPasswordDialog() const { return m_modifyPassword; }
    CUserManagerModifyUser* modifyUserDialog() const { return m_modifyUser; }
    QStandardItemModel* userModel() const { return m_model; }
    const users::DeviceRightNameTable& rightNames() const { return m_rights; }
    const QByteArray& table() const { return m_table; }
    int selectedRow() const { return m_selectedRow; }
    const QByteArray& sentDeleteBody() const { return m_deleteBody.bytes(); }

    QTableView* tableViewUser;
    QToolButton* toolButtonModUser;
    QToolButton* toolButtonModGroup;
    QToolButton* toolButtonModPassword;
    QToolButton* toolButtonAddUser;
    QToolButton* toolButtonAddGroup;
    QToolButton* toolButtonDeleteUser;
    QToolButton* toolButtonDeleteGroup;
    QToolButton* toolButtonRefrush;
    QToolButton* toolButtonCancel;

signals:
    void updateDeleteGroupResult(char* table, int result);
    void updateAddUserResult(int result);
    void updateAddGroupResult(int result);
    void updateModifyGroupResult(int result);
    void updateModifyUserResult(int result);
    void updateModifyPasswordResult(int result);

public slots:
    void onUpdateConfig(ConfigType type, long device, int channel) override;
    void onSaveConfig() {}
    void onUpdateUserManagerResult(long device, int channel, kova::wire::ConfigType type,
                                   int result) override;
    void onAddUser();
    void onAddGroup();
    void onModifyUser();
    void onModifyGroup();
    void onModifyPassword();
    void onDeleteGroup();
    void onDeleteUser();
    void onRefrush();
    void onClose();
    void onUpdateUserManagerInfo(long device, int channel, kova::wire::ConfigType type, char* data,
                                 int result) override;
    void onClickedRow(const QModelIndex& index);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void fillUserTable();
    // No row chosen, none highlighted.
    void forgetChosenRow();
    // Whether a sub-dialog may open now.
    bool mayOpen() const;
    // Passes a result to the dialog of its operation.
    void routeResult(int code, int result);

    CUserManagerAddGroup* m_addGroup;
    CUserManagerAddUser* m_addUser;
    CUserManagerDeleteGroup* m_deleteGroup;
    CUserManagerModifyPassword* m_modifyPassword;
    CUserManagerModifyUser* m_modifyUser;
    long m_device = 0;
    int m_channel = 0;
    bool m_hideDefaultUser = false;
    users::DeviceRightNameTable m_rights;
    QStandardItemModel* m_model;
    QByteArray m_table;       // the device's user table
    QByteArray m_incoming;    // where a type-58 read lands before it is taken
    BoundRecord m_deleteBody; // operation 56: the user as read, no form of its own
    int m_selectedRow = -1;
    int m_successCode = 0; // the operation whose success waits for the re-read
};

// Installs the manager as the configuration window's "User" dialog.
void registerUserManager();
