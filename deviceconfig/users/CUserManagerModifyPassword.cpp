/*
 * Changes the password of a user picked from the device's table. setUserTable empties the form,
 * lists the users and loads a fresh record for the first one; the bindings set up in the
 * constructor move values between the widgets and m_body. OK saves the form into the record, sends
 * it and wipes the record at once. The result comes back through the manager, and a success closes
 * the dialog.
 */
#include "CUserManagerModifyPassword.h"

#include "UserRecords.h"
#include "UserRows.h"
#include "widgets/FramelessDialogFrame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace kova::layout;

namespace {

// Passwords share the byte limit of names, which limitToNameBytes applies to the field. The limit
// is in bytes, so text outside ASCII reaches it with fewer characters.
QLineEdit* passwordEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    users::limitToNameBytes(edit);
    return edit;
}

} // namespace

CUserManagerModifyPassword::CUserManagerModifyPassword(QWidget* parent)
    : CUserSubDialog(parent), m_body(this, PasswordChange::size, "CUserManagerModifyPassword")
{
    resize(401, 273);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(20, FramelessDialogFrame::kTitleBarBottom + 10, 20, 15);
    comboBoxUserName = new QComboBox(this);
    comboBoxUserName->setObjectName("comboBoxUserName");
    lineEditOldPassword = passwordEdit(this, "lineEditOldPassword");
    lineEditNewPassword = passwordEdit(this, "lineEditNewPassword");
    lineEditConfirmPassword = passwordEdit(this, "lineEditConfirmPassword");
    grid->addWidget(new QLabel(tr("UserName"), this), 0, 0);
    grid->addWidget(comboBoxUserName, 0, 1);
    grid->addWidget(new QLabel(tr("Old Password"), this), 1, 0);
    grid->addWidget(lineEditOldPassword, 1, 1);
    grid->addWidget(new QLabel(tr("New Password"), this), 2, 0);
    grid->addWidget(lineEditNewPassword, 2, 1);
    grid->addWidget(new QLabel(tr("Confirm Password"), this), 3, 0);
    grid->addWidget(lineEditConfirmPassword, 3, 1);
    toolButtonOK = makeButton("toolButtonOK", tr("OK"));
    toolButtonCancel = makeButton("toolButtonCancel", tr("Cancel"));
    addButtonRow(grid, 4, 2, toolButtonOK, toolButtonCancel);
    connect(toolButtonOK, &QToolButton::clicked, this, &CUserManagerModifyPassword::onbtnOK);
    connect(toolButtonCancel, &QToolButton::clicked, this,
            &CUserManagerModifyPassword::onbtnCancel);

    RecordBinding& f = m_body.table();
    binding::Custom user;
    user.load = [this](const binding::Scope& s) {
        // Loading a record sets the index from code; the blocker keeps that from being announced
        // as a change of user.
        const QSignalBlocker block(comboBoxUserName);
        comboBoxUserName->setCurrentIndex(
            comboBoxUserName->findData(users::nameAt(s.record, PasswordChange::userName)));
    };
    user.state = [this] { return comboBoxUserName->currentData(); };
    // Writes the item's stored bytes and not the text shown, so the name goes back as the device
    // wrote it. Without a current item the data is invalid and the name comes out empty.
    user.store = [this](users::RecordView& r, const binding::Scope&) {
        r.setText(PasswordChange::userName,
                  comboBoxUserName->currentData().toByteArray().toStdString());
    };
    user.fields = {PasswordChange::userName};
    f.custom(user);
    f.custom(users::nameRow(lineEditOldPassword, PasswordChange::oldPassword));
    // The confirmation is not part of the record, so it is compared here with the new password.
    // With "abc" and "abd" the check fails and its message applies.
    f.custom(users::nameRow(lineEditNewPassword, PasswordChange::newPassword))
        .check(
            [this](const QVariant& v) { return v.toString() == lineEditConfirmPassword->text(); },
            QT_TR_NOOP("The New Password is not the same with the Confirm Password !"));
}

// Fills the dialog for one opening. The fields are cleared first, so passwords typed for an
// earlier user or device do not carry over.
int CUserManagerModifyPassword::setUserTable(long device, int channel, int code, char* table)
{
    if (!open(device, channel, code, table))
        return -1;
    clearSecrets();
    comboBoxUserName->clear();
    // The parameter hides the method of the same name, hence this->.
    const users::RecordView t = this->table();
    // Follows the manager's rule: the flag is false for channel -1 and true otherwise, so both
    // list the same users.
    for (int u : users::listedUsers(t, channel != -1)) {
        const auto name = UserTable::user(u) + UserAccount::userName;
        comboBoxUserName->addItem(users::nameAt(t, name), users::nameBytesAt(t, name));
    }
    // The record starts with the first listed user's name. With an empty list itemData(0) is
    // invalid and the name is empty.
    m_body.load(users::passwordChangeRecord(comboBoxUserName->itemData(0).toByteArray()));
    return 1;
}

void CUserManagerModifyPassword::onbtnOK()
{
    if (!saveForm(m_body))
        return;
    send(ModifyPassword, m_body, PasswordChange::size);
    m_body.clear(); // the library has its copy
}

void CUserManagerModifyPassword::onbtnCancel()
{
    close();
}

// A failure leaves the dialog open for another try.
void CUserManagerModifyPassword::onUpdateModifyPasswordResult(int result)
{
    if (!takeResult(result))
        return;
    // The failure text is marked with the manager's translation context, unlike the success text,
    // which uses this class's own. Changing the context would lose its translation.
    if (showResult(result, tr("Modify Password Success!"),
                   QT_TRANSLATE_NOOP("CUserManagerConfig", "Modify Password Failed!")))
        accept();
}

// Passwords sit in the record as well as in the fields, so both are emptied. The confirmation
// field has no binding and would keep its text if it were not cleared by name.
void CUserManagerModifyPassword::clearSecrets()
{
    m_body.clear();
    lineEditOldPassword->clear();
    lineEditNewPassword->clear();
    lineEditConfirmPassword->clear();
}

#include "moc_CUserManagerModifyPassword.cpp"
