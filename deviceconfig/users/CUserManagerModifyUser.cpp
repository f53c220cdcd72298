/*
 * Lets the operator change a device user. Each opening fills the user combo from the dialog's own
 * copy of the user table; choosing a user builds a change record from that copy and loads it into
 * the form through the binding rows set up in the constructor. Modify writes the form back into
 * the same record and sends it, and the answer comes in later through onUpdateModifyUserResult().
 * The group and rights depend on the chosen user, so the user combo must be settled before a
 * record is loaded.
 */
#include "CUserManagerModifyUser.h"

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

// Only marked for translation here, under the same context name that m_body is given; the string
// itself stays the untranslated key.
const char* const kModifyUserNameRule = QT_TRANSLATE_NOOP(
    "CUserManagerModifyUser",
    "user name can not contain .[ ] %\\  can not begin with &, also can not be empty");

} // namespace

CUserManagerModifyUser::CUserManagerModifyUser(QWidget* parent)
    : CUserSubDialog(parent), m_body(this, UserChange::size, "CUserManagerModifyUser")
{
    resize(491, 480);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(20, 45, 20, 15);
    comboBoxUserName = new QComboBox(this);
    comboBoxUserName->setObjectName("comboBoxUserName");
    lineEditUser = new QLineEdit(this);
    lineEditUser->setObjectName("lineEditUser");
    users::limitToNameBytes(lineEditUser);
    checkBoxSharable = new QCheckBox(tr("Sharable"), this);
    checkBoxSharable->setObjectName("checkBoxSharable");
    checkBoxSharable->setChecked(true);
    lineEditDescribe = new QLineEdit(this);
    lineEditDescribe->setObjectName("lineEditDescribe");
    users::limitToNameBytes(lineEditDescribe);
    comboBoxGroup = new QComboBox(this);
    comboBoxGroup->setObjectName("comboBoxGroup");
    const RightsList rights = makeRightsList(tr("SelectAll"));
    checkBoxSelectAll = rights.selectAll;
    tableViewRight = rights.view;
    rightsModel = rights.model;
    grid->addWidget(new QLabel(tr("UserName"), this), 0, 0);
    grid->addWidget(comboBoxUserName, 0, 1, 1, 2);
    grid->addWidget(new QLabel(tr("User"), this), 1, 0);
    grid->addWidget(lineEditUser, 1, 1);
    grid->addWidget(checkBoxSharable, 1, 2);
    grid->addWidget(new QLabel(tr("Memo"), this), 2, 0);
    grid->addWidget(lineEditDescribe, 2, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Group"), this), 3, 0);
    grid->addWidget(comboBoxGroup, 3, 1, 1, 2);
    grid->addWidget(checkBoxSelectAll, 4, 0, 1, 3);
    grid->addWidget(tableViewRight, 5, 0, 1, 3);
    toolButtonModify = makeButton("toolButtonModify", tr("Modify"));
    toolButtonCancel = makeButton("toolButtonCancel", tr("Cancel"));
    addButtonRow(grid, 6, 3, toolButtonModify, toolButtonCancel);
    connect(toolButtonModify, &QToolButton::clicked, this, &CUserManagerModifyUser::onbtnOK);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CUserManagerModifyUser::onbtnCancel);
    connect(checkBoxSelectAll, &QCheckBox::stateChanged, this,
            &CUserManagerModifyUser::onIsSelectAll);
    connect(comboBoxUserName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CUserManagerModifyUser::onUserNameChanged);
    connect(comboBoxGroup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CUserManagerModifyUser::onGroupNameChanged);

    // The user as the device holds it (oldUserName), then its new content.
    const int32_t user = UserChange::user;
    // The rows keep the widget pointers and call the lambdas at load and save time, so they see
    // the table, right names and chosen user of that moment, not those of construction.
    RecordBinding& f = m_body.table();
    f.custom(users::nameRow(lineEditUser, user + UserAccount::userName))
        .check([](const QVariant& v) { return users::acceptableName(v.toString()); },
               kModifyUserNameRule);
    f.custom(users::nameRow(lineEditDescribe, user + UserAccount::memo));
    f.flag("checkBoxSharable", user + UserAccount::sharable);
    f.custom(users::groupAndRightsRow(
        comboBoxGroup, rightsModel, [this] { return table(); }, &m_rights, user,
        [this] { return chosenUser() >= 0; },
        [this] {
            // No user or no group: nothing is sent.
            return chosenUser() < 0 || comboBoxGroup->currentIndex() < 0 ? tr("Modify User Failed!")
                                                                         : QString();
        }));
}

int CUserManagerModifyUser::setUserTable(long device, int channel, int code, char* table,
                                         const QStringList& keywords, const QStringList& texts)
{
    if (!openWithRights(device, channel, code, table, keywords, texts))
        return 0;
    // clear() and the first addItem() can both change the current index, which would load the form
    // from a half-filled combo. The one load wanted is called by hand below.
    comboBoxUserName->blockSignals(true);
    comboBoxUserName->clear();
    const users::RecordView t = this->table();
    // A combo row need not equal a table index, so each item carries its own: with users 0, 2 and
    // 5 listed, row 1 holds 2 and chosenUser() returns 2.
    for (int u : users::listedUsers(t, channel != -1))
        comboBoxUserName->addItem(users::nameAt(t, UserTable::user(u) + UserAccount::userName), u);
    comboBoxUserName->setCurrentIndex(comboBoxUserName->count() > 0 ? 0 : -1);
    comboBoxUserName->blockSignals(false);
    // With no user listed, itemData(0) is invalid, the index becomes -1 and the record loaded is
    // empty.
    onUserNameChanged(0);
    return 1;
}

int CUserManagerModifyUser::chosenUser() const
{
    const QVariant data = comboBoxUserName->currentData();
    return data.isValid() ? data.toInt() : -1;
}

// Reads the table copy, not the form, so ticks changed by hand do not count here. An index outside
// the table gives an empty list.
QStringList CUserManagerModifyUser::userRights(int user)
{
    const users::RecordView t = table();
    if (user < 0 || user >= tableUserCount(t))
        return {};
    return users::userRights(t, UserTable::user(user));
}

void CUserManagerModifyUser::onUserNameChanged(int index)
{
    const users::RecordView t = table();
    const QVariant data = comboBoxUserName->itemData(index);
    const int u = data.isValid() ? data.toInt() : -1;
    // The match is exact and case-sensitive. The Modify button is disabled along with the edits,
    // so a locked user can be looked at but not sent.
    const bool locked =
        u >= 0 && u < tableUserCount(t) &&
        users::nameAt(t, UserTable::user(u) + UserAccount::userName) == QLatin1String("admin");
    for (QWidget* w : std::initializer_list<QWidget*>{checkBoxSelectAll, checkBoxSharable,
                                                      comboBoxGroup, lineEditDescribe, lineEditUser,
                                                      tableViewRight, toolButtonModify})
        w->setEnabled(!locked);
    // The combo already has its new index here, which matters because the group row asks
    // chosenUser() while it loads.
    m_body.load(users::userChangeRecord(t, u));
}

void CUserManagerModifyUser::onGroupNameChanged(int index)
{
    if (index < 0)
        return;
    // The rows are rebuilt and ticked from the rights the user holds in the table, so going to
    // another group and back drops ticks set by hand.
    users::listGroupRights(rightsModel, table(), index, m_rights, userRights(chosenUser()));
}

void CUserManagerModifyUser::onIsSelectAll(int state)
{
    users::setAllRights(rightsModel, state);
}

void CUserManagerModifyUser::onbtnOK()
{
    if (!saveForm(m_body))
        return;
    send(ModifyUser, m_body, UserChange::sent);
}

void CUserManagerModifyUser::onbtnCancel()
{
    close();
}

void CUserManagerModifyUser::onUpdateModifyUserResult(int result)
{
    if (!takeResult(result))
        return;
    // accept() hides the dialog, and hideEvent() then clears the sent body. After a failure the
    // dialog stays open with the form as typed, and Modify can send again because takeResult() has
    // ended the wait.
    if (showResult(result, tr("Modify User Success!"),
                   QT_TRANSLATE_NOOP("CUserManagerConfig", "Modify User Failed!")))
        accept();
}

#include "moc_CUserManagerModifyUser.cpp"
