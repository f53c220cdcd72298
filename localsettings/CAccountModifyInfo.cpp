/*
 * Runs a form that changes or removes stored client accounts through CClient and the Telvo client
 * library. Each time the page is shown, refreshUsers() rebuilds the list of names; selecting one
 * loads its record into m_user, which decides whether Delete is enabled. Apply and Delete both
 * have the old password checked before they change anything. Their refusals go through refuse(),
 * which shows the message and logs it, while successes are logged in the handlers themselves.
 */
#include "localsettings/CAccountModifyInfo.h"

#include "core/CClient.h"
#include "core/ClientTexts.h"
#include "widgets/FancyMessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

using telvo::LogCode;

namespace {

constexpr int kCheckPasswordOnly = 1;

QLineEdit* passwordEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace

CAccountModifyInfo::CAccountModifyInfo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CAccountModifyInfo"));
    // Created without a parent, like the button row; the root layout takes both over in
    // addLayout().
    auto* grid = new QGridLayout;
    comboBoxUserName = new QComboBox(this);
    comboBoxUserName->setObjectName(QStringLiteral("comboBoxUserName"));
    lineEditOldPassword = passwordEdit(this, "lineEditOldPassword");
    lineEditUserPassword = passwordEdit(this, "lineEditUserPassword");
    lineEditConfirmPassword = passwordEdit(this, "lineEditConfirmPassword");
    grid->addWidget(new QLabel(tr("UserName"), this), 0, 0);
    grid->addWidget(comboBoxUserName, 0, 1);
    grid->addWidget(new QLabel(tr("Old Password"), this), 1, 0);
    grid->addWidget(lineEditOldPassword, 1, 1);
    grid->addWidget(new QLabel(tr("UserPassword"), this), 2, 0);
    grid->addWidget(lineEditUserPassword, 2, 1);
    grid->addWidget(new QLabel(tr("ConfirmPassword"), this), 3, 0);
    grid->addWidget(lineEditConfirmPassword, 3, 1);
    toolButtonApply = new QToolButton(this);
    toolButtonApply->setObjectName(QStringLiteral("toolButtonApply"));
    toolButtonApply->setText(tr("Apply"));
    toolButtonApply->setMinimumSize(75, 23);
    toolButtonDelete = new QToolButton(this);
    toolButtonDelete->setObjectName(QStringLiteral("toolButtonDelete"));
    toolButtonDelete->setText(tr("Delete"));
    toolButtonDelete->setMinimumSize(75, 23);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(toolButtonApply);
    buttons->addWidget(toolButtonDelete);
    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addLayout(buttons);
    root->addStretch();

    // The combo box is not connected here: refreshUsers() does that, once the list is filled.
    connect(toolButtonApply, &QToolButton::clicked, this, &CAccountModifyInfo::onBtnApply);
    connect(toolButtonDelete, &QToolButton::clicked, this, &CAccountModifyInfo::onBtnDelete);
}

void CAccountModifyInfo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Reading the list anew at each show picks up accounts changed elsewhere meanwhile. It also
    // moves the selection back to the first user.
    refreshUsers();
}

void CAccountModifyInfo::refreshUsers()
{
    // Disconnected first, because clear() changes the index and would run the handler with an
    // empty name. It also keeps repeated shows from stacking up connections, which would run the
    // handler several times per change. On the first show there is nothing to disconnect, which
    // does no harm.
    disconnect(comboBoxUserName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &CAccountModifyInfo::onUserNameChanged);
    comboBoxUserName->clear();
    std::memset(&m_user, 0, sizeof m_user);
    Telvo_Client_GetLoginedUser(&m_user);
    Telvo_UserInfo record;
    std::memset(&record, 0, sizeof record);
    // The first call already fills the record, hence the do-while: the name is added before the
    // next one is fetched.
    const bool any = Telvo_Client_GetFirstUser(&record) > 0;
    if (any) {
        do {
            comboBoxUserName->addItem(libraryText(record.userName, int(sizeof record.userName)));
        } while (Telvo_Client_GetNextUser(&record) > 0);
        // Adding the first item to an empty combo box selects it by itself. Going back to -1 makes
        // setCurrentIndex(0) below a real change, so its signal runs onUserNameChanged() for the
        // first user.
        comboBoxUserName->setCurrentIndex(-1);
        connect(comboBoxUserName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &CAccountModifyInfo::onUserNameChanged);
        comboBoxUserName->setCurrentIndex(0);
    }
}

// The index is ignored, since the name is read from the combo box. Besides a choice by the user,
// the removal of a row in onBtnDelete() brings control here.
void CAccountModifyInfo::onUserNameChanged(int)
{
    // Zeroed first so that nothing of the previously selected user remains in the record.
    std::memset(&m_user, 0, sizeof m_user);
    CClient::Instance()->userInfoByName(comboBoxUserName->currentText(), m_user);
    // Users of kind 0 cannot be deleted from this page. A record still all zero after the lookup
    // counts as kind 0 too.
    toolButtonDelete->setEnabled(m_user.userKind != 0);
}

bool CAccountModifyInfo::oldPasswordMatches(const QString& name) const
{
    // Only a result above 0 is a match; 0 and negative codes both count as a wrong password.
    return CClient::Instance()->userLogin(name, lineEditOldPassword->text(), kCheckPasswordOnly) >
           0;
}

void CAccountModifyInfo::refuse(telvo::LogCode logType, const QString& name, const QString& message)
{
    FancyMessageBox::showText(message);
    // The 0 after the log type marks a failure; the handlers pass 1 there when they log a success.
    CClient::Instance()->writeLocalLog(-1, -1, logType, 0, name, message);
}

void CAccountModifyInfo::onBtnApply()
{
    const QString name = comboBoxUserName->currentText();
    const QString newPassword = lineEditUserPassword->text();
    // The checks on the form's own fields come first, so the library is asked about the password
    // only when the input is consistent.
    if (name.isEmpty()) {
        refuse(LogCode::AccountModified, name, tr("username is empty!"));
        return;
    }
    if (newPassword != lineEditConfirmPassword->text()) {
        refuse(LogCode::AccountModified, name, tr("Two passwords do not match!"));
        return;
    }
    if (newPassword == lineEditOldPassword->text()) {
        refuse(LogCode::AccountModified, name,
               tr("Old passwords and New Passwords are the same password!"));
        return;
    }
    if (!oldPasswordMatches(name)) {
        refuse(LogCode::AccountModified, name, tr("Password Error!"));
        return;
    }
    CClient* client = CClient::Instance();
    Telvo_UserInfo fetched;
    std::memset(&fetched, 0, sizeof fetched);
    // The record is fetched for its rightMask, which editUser() takes along with the password:
    // passing the present value back keeps the user's rights as they are.
    client->userInfoByName(name, fetched);
    // 0 is a failure too (the store did not take the change).
    if (client->editUser(name, name, newPassword, fetched.rightMask) <= 0) {
        refuse(LogCode::AccountModified, name, tr("Modify Info error!"));
        return;
    }
    client->writeLocalLog(-1, -1, LogCode::AccountModified, 1, name, QString());
    FancyMessageBox::showText(tr("Modify Info ok!"));
    // The fields are cleared only after a success; a refusal leaves the typed text in place for
    // another try.
    lineEditOldPassword->clear();
    lineEditUserPassword->clear();
    lineEditConfirmPassword->clear();
}

void CAccountModifyInfo::onBtnDelete()
{
    // Name and index are read together at the start, so that the password check, the deletion and
    // the row removed at the end concern the same user.
    const QString name = comboBoxUserName->currentText();
    const int index = comboBoxUserName->currentIndex();
    if (!oldPasswordMatches(name)) {
        refuse(LogCode::AccountDeleted, name, tr("Password Error!"));
        return;
    }
    const auto answer = QMessageBox::question(this, tr("Prompt"), tr("Sure to Delete this User?"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // Declining is not a refusal: it leaves without a message or a log entry, and the typed
    // password stays.
    if (answer != QMessageBox::Yes)
        return;
    CClient* client = CClient::Instance();
    // As in onBtnApply(), 0 counts as a failure. The row stays in the list then.
    if (client->removeUser(name) <= 0) {
        refuse(LogCode::AccountDeleted, name, tr("Delete User Failed!"));
        return;
    }
    client->writeLocalLog(-1, -1, LogCode::AccountDeleted, 1, name, QString());
    FancyMessageBox::showText(tr("Delete User Ok!"));
    // Removing the selected row moves the selection, which runs onUserNameChanged() and so brings
    // m_user and the Delete button up to date.
    comboBoxUserName->removeItem(index);
    lineEditOldPassword->clear();
}

#include "moc_CAccountModifyInfo.cpp"
