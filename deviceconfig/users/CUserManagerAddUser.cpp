/*
 * Collects a new user's name, password, memo, group and rights and sends them to the device as one
 * account record. The constructor binds the fields to m_body; setUserTable then takes the device's
 * user table and resets the form from it. Choosing a group rebuilds the rights list from that
 * table. onbtnOK saves the form into the body, sends it and clears the body at once because it
 * holds the password. The result slot closes the dialog on success.
 */
#include "CUserManagerAddUser.h"

#include "UserForm.h"
#include "UserRecords.h"
#include "UserRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

using namespace kova::layout;

namespace {

const char* const kAddUserNameRule = QT_TRANSLATE_NOOP(
    "CUserManagerAddUser",
    "user name can not contain .[ ] %\\  can not begin with &, also can not be empty");

// Shared setup for the four text fields: object name, input limit and, for the two password
// fields, hidden characters.
QLineEdit* nameEdit(QWidget* parent, const char* name, bool password = false)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (password)
        edit->setEchoMode(QLineEdit::Password);
    users::limitToNameBytes(edit);
    return edit;
}

} // namespace

CUserManagerAddUser::CUserManagerAddUser(QWidget* parent)
    : CUserSubDialog(parent), m_body(this, UserAccount::size, "CUserManagerAddUser")
{
    resize(531, 505);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(20, 45, 20, 15);
    lineEditUserName = nameEdit(this, "lineEditUserName");
    checkBoxSharable = new QCheckBox(tr("Sharable"), this);
    // The flag row below refers to the box by this same name, so the two must be changed together.
    checkBoxSharable->setObjectName("checkBoxSharable");
    checkBoxSharable->setChecked(true);
    lineEditUserPassword = nameEdit(this, "lineEditUserPassword", true);
    lineEditConfirmPassword = nameEdit(this, "lineEditConfirmPassword", true);
    lineEditDescribe = nameEdit(this, "lineEditDescribe");
    comboBoxGroup = new QComboBox(this);
    comboBoxGroup->setObjectName("comboBoxGroup");
    const RightsList rights = makeRightsList(tr("SelectAll"));
    checkBoxSelectAll = rights.selectAll;
    tableViewRight = rights.view;
    rightsModel = rights.model;
    grid->addWidget(new QLabel(tr("UserName"), this), 0, 0);
    grid->addWidget(lineEditUserName, 0, 1);
    grid->addWidget(checkBoxSharable, 0, 2, 1, 2);
    grid->addWidget(new QLabel(tr("UserPassword"), this), 1, 0);
    grid->addWidget(lineEditUserPassword, 1, 1);
    grid->addWidget(new QLabel(tr("ConfirmPassword"), this), 1, 2);
    grid->addWidget(lineEditConfirmPassword, 1, 3);
    grid->addWidget(new QLabel(tr("Memo"), this), 2, 0);
    grid->addWidget(lineEditDescribe, 2, 1, 1, 3);
    grid->addWidget(new QLabel(tr("Group"), this), 3, 0);
    grid->addWidget(comboBoxGroup, 3, 1, 1, 3);
    grid->addWidget(checkBoxSelectAll, 4, 0, 1, 4);
    grid->addWidget(tableViewRight, 5, 0, 1, 4);
    toolButtonOK = makeButton("toolButtonOK", tr("OK"));
    toolButtonCancel = makeButton("toolButtonCancel", tr("Cancel"));
    addButtonRow(grid, 6, 4, toolButtonOK, toolButtonCancel);
    connect(toolButtonOK, &QToolButton::clicked, this, &CUserManagerAddUser::onbtnOK);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CUserManagerAddUser::onbtnCancel);
    connect(checkBoxSelectAll, &QCheckBox::stateChanged, this, &CUserManagerAddUser::onIsSelectAll);
    connect(comboBoxGroup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CUserManagerAddUser::onGroupNameChanged);

    RecordBinding& f = m_body.table();
    f.custom(users::nameRow(lineEditUserName, UserAccount::userName))
        .check([](const QVariant& v) { return users::acceptableName(v.toString()); },
               kAddUserNameRule);
    // Only the first password field has a place in the record. The confirmation is read when the
    // check runs and compared there, so it is never stored in the body.
    f.custom(users::nameRow(lineEditUserPassword, UserAccount::password))
        .check(
            [this](const QVariant& v) { return v.toString() == lineEditConfirmPassword->text(); },
            QT_TR_NOOP("The Password is not the same with the Confirm Password !"));
    f.custom(users::nameRow(lineEditDescribe, UserAccount::memo));
    f.flag("checkBoxSharable", UserAccount::sharable);
    // Group and rights share one row, because the rights on show depend on the chosen group. The
    // table is passed as a function since none is set yet while the constructor runs, and m_rights
    // by address, which holds because it is a member of this dialog.
    f.custom(users::groupAndRightsRow(
        comboBoxGroup, rightsModel, [this] { return table(); }, &m_rights, 0, [] { return true; },
        [this] {
            // No group to put the user in: nothing is sent.
            return comboBoxGroup->currentIndex() < 0 ? tr("Add User Failed!") : QString();
        }));
}

int CUserManagerAddUser::setUserTable(long device, int channel, int code, char* table,
                                      const QStringList& keywords, const QStringList& texts)
{
    // On failure it returns before the reset, so the form keeps what it had.
    if (!openWithRights(device, channel, code, table, keywords, texts))
        return 0;
    // Must follow openWithRights, since the new record is built from the table that call takes
    // over.
    resetForm();
    return 1;
}

void CUserManagerAddUser::resetForm()
{
    // Comes before the load because it also clears the body; the other way round it would throw
    // away the record just loaded.
    clearSecrets();
    m_body.load(users::newUserRecord(table()));
}

void CUserManagerAddUser::onGroupNameChanged(int index)
{
    // The index is -1 when the combo has no selection, for instance once it is emptied. The rights
    // of the earlier group must not stay on show then.
    if (index < 0) {
        rightsModel->removeRows(0, rightsModel->rowCount());
        return;
    }
    // Every right of the group that the device knows starts ticked.
    const users::RecordView t = table();
    // Holds the names as they stand in the table, not their display texts; m_rights is passed
    // along separately for those.
    QStringList known;
    for (int i = 0; i < tableRightCount(t); ++i)
        known << users::nameAt(t, UserTable::rightName(i));
    users::listGroupRights(rightsModel, t, index, m_rights, known);
}

void CUserManagerAddUser::onIsSelectAll(int state)
{
    users::setAllRights(rightsModel, state);
}

void CUserManagerAddUser::onbtnOK()
{
    // A failed check, such as two different passwords or no group, ends here: nothing is sent and
    // the dialog stays open.
    if (!saveForm(m_body))
        return;
    // Has to come before the clear below, as it reads the record out of the body.
    send(AddUser, m_body, UserAccount::size);
    m_body.clear(); // the library has its copy; the body held the password
}

void CUserManagerAddUser::onbtnCancel()
{
    close();
}

void CUserManagerAddUser::onUpdateAddUserResult(int result)
{
    // When takeResult returns false the result is dropped, with no message and no change to the
    // dialog.
    if (!takeResult(result))
        return;
    // Closes the dialog only if showResult returns true; otherwise it stays open with the entered
    // texts. The failure texts are marked for the context "CUserManagerConfig" and passed on
    // untranslated.
    if (showResult(result, tr("Add User Success!"),
                   QT_TRANSLATE_NOOP("CUserManagerConfig", "Add User Failed!"),
                   QT_TRANSLATE_NOOP("CUserManagerConfig", "ErrorName!")))
        accept();
}

// Empties the three places that hold the password: the record body and both input fields. onbtnOK
// clears just the body, so the typed password stays in the fields until this runs, as it does at
// each reset of the form.
void CUserManagerAddUser::clearSecrets()
{
    m_body.clear();
    lineEditUserPassword->clear();
    lineEditConfirmPassword->clear();
}

#include "moc_CUserManagerAddUser.cpp"
