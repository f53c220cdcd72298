/*
 * One dialog both adds and modifies a group, with two record bodies bound to the same input
 * fields. setUserTable opens it for a mode and fills the group and rights lists, then
 * onGroupNameChanged loads the record that fits the mode. onbtnOK saves the form into the body
 * chosen by body() and sends it with the mode as the operation code. The result slots close the
 * dialog on success. Since the mode decides which body is used, setUserTable must run before the
 * rest.
 */
#include "CUserManagerAddGroup.h"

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

// Shown when acceptableName refuses the group name. It only puts that function's rule into words,
// so the two must be changed together.
const char* const kGroupNameRule = QT_TRANSLATE_NOOP(
    "CUserManagerAddGroup",
    "group name can not contain .[ ] %\\  can not begin with &, also can not be empty");

} // namespace

CUserManagerAddGroup::CUserManagerAddGroup(QWidget* parent)
    : CUserSubDialog(parent), m_addBody(this, UserGroup::size, "CUserManagerAddGroup"),
      m_modifyBody(this, UserGroupChange::size, "CUserManagerAddGroup")
{
    resize(523, 509);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(20, 40 + 5, 20, 15);
    labelGroupName = new QLabel(tr("GroupName"), this);
    comboBoxGroupName = new QComboBox(this);
    comboBoxGroupName->setObjectName("comboBoxGroupName");
    lineEditGroup = new QLineEdit(this);
    lineEditGroup->setObjectName("lineEditGroup");
    users::limitToNameBytes(lineEditGroup);
    lineEditDescribe = new QLineEdit(this);
    lineEditDescribe->setObjectName("lineEditDescribe");
    users::limitToNameBytes(lineEditDescribe);
    const RightsList rights = makeRightsList(tr("SelectAll"));
    checkBoxSelectAll = rights.selectAll;
    tableViewRight = rights.view;
    rightsModel = rights.model;
    grid->addWidget(labelGroupName, 0, 0);
    grid->addWidget(comboBoxGroupName, 0, 1);
    grid->addWidget(new QLabel(tr("Group"), this), 1, 0);
    grid->addWidget(lineEditGroup, 1, 1);
    grid->addWidget(new QLabel(tr("Memo"), this), 2, 0);
    grid->addWidget(lineEditDescribe, 2, 1);
    grid->addWidget(checkBoxSelectAll, 3, 0, 1, 2);
    grid->addWidget(tableViewRight, 4, 0, 1, 2);
    toolButtonOK = makeButton("toolButtonOK", tr("OK"));
    toolButtonCancel = makeButton("toolButtonCancel", tr("Cancel"));
    addButtonRow(grid, 5, 2, toolButtonOK, toolButtonCancel);
    connect(toolButtonOK, &QToolButton::clicked, this, &CUserManagerAddGroup::onbtnOK);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CUserManagerAddGroup::onbtnCancel);
    connect(checkBoxSelectAll, &QCheckBox::stateChanged, this,
            &CUserManagerAddGroup::onIsSelectAll);
    // currentIndexChanged is overloaded in Qt 5, so the form that passes an int has to be picked
    // by name.
    connect(comboBoxGroupName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CUserManagerAddGroup::onGroupNameChanged);

    // In the add record the group starts at 0; in the change record it lies at an offset, behind
    // the group's old state.
    bindGroup(m_addBody, 0);
    // The group as the device holds it (oldGroupName, from the combo), then
    // its new content.
    bindGroup(m_modifyBody, UserGroupChange::group);
    // This extra row exists only for modifying. An empty combo has index -1, which gives the error
    // text; any other index gives an empty one and passes.
    m_modifyBody.table().custom({{},
                                 [this] { return QVariant(comboBoxGroupName->currentIndex()); },
                                 [this] {
                                     // No group to modify: nothing is sent.
                                     return comboBoxGroupName->currentIndex() < 0
                                                ? tr("Modify Group Failed!")
                                                : QString();
                                 },
                                 {},
                                 {}});
}

// Every offset is added to the base, so one set of rows serves both record layouts. Only the name
// has a check; the memo may be empty.
void CUserManagerAddGroup::bindGroup(BoundRecord& body, int32_t base)
{
    RecordBinding& f = body.table();
    f.custom(users::nameRow(lineEditGroup, base + UserGroup::groupName))
        .check([](const QVariant& v) { return users::acceptableName(v.toString()); },
               kGroupNameRule);
    f.custom(users::nameRow(lineEditDescribe, base + UserGroup::memo));
    // The table is passed as a function because this runs in the constructor, before setUserTable
    // has supplied one.
    f.custom(users::groupRightsRow(
        rightsModel, [this] { return table(); }, base));
}

int CUserManagerAddGroup::setUserTable(long device, int channel, int mode, char* table,
                                       const QStringList& keywords, const QStringList& texts)
{
    // On failure it returns before any list is touched, so the form keeps its content.
    if (!openWithRights(device, channel, mode, table, keywords, texts))
        return 0;
    // Clearing and refilling the combo would otherwise fire onGroupNameChanged in the middle,
    // before the rights rows below match the new table.
    comboBoxGroupName->blockSignals(true);
    comboBoxGroupName->clear();
    const users::RecordView t = this->table();
    const bool modify = mode == ModifyGroup;
    labelGroupName->setVisible(modify);
    comboBoxGroupName->setVisible(modify);
    if (modify) {
        for (int g = 0; g < tableGroupCount(t); ++g) {
            const QString name = users::nameAt(t, UserTable::group(g) + UserGroup::groupName);
            comboBoxGroupName->addItem(name, name);
        }
        // Index -1 marks a device without groups; the extra row of the modify body turns it into
        // an error on OK.
        comboBoxGroupName->setCurrentIndex(comboBoxGroupName->count() > 0 ? 0 : -1);
    }
    comboBoxGroupName->blockSignals(false);
    // The rows of the last opening have to go first, or the rights would be appended to them a
    // second time.
    rightsModel->removeRows(0, rightsModel->rowCount());
    for (int i = 0; i < tableRightCount(t); ++i)
        users::appendRight(rightsModel,
                           m_rights.display(users::nameAt(t, UserTable::rightName(i))));
    // Stands in for the signals blocked above and comes last, once the combo and rights rows are
    // in place. Add mode needs it too, to load its new record; the index is ignored there.
    onGroupNameChanged(0);
    return 1;
}

// In modify mode each choice in the combo loads a fresh change record for that group. In any mode
// but these two nothing is loaded.
void CUserManagerAddGroup::onGroupNameChanged(int index)
{
    if (mode() == AddGroup)
        m_addBody.load(users::newGroupRecord(table()));
    else if (mode() == ModifyGroup)
        m_modifyBody.load(users::groupChangeRecord(table(), index));
}

void CUserManagerAddGroup::onIsSelectAll(int state)
{
    users::setAllRights(rightsModel, state);
}

void CUserManagerAddGroup::onbtnOK()
{
    // body() falls back to the add body for every mode except ModifyGroup, so without this test a
    // foreign mode would send an add record.
    if (mode() != AddGroup && mode() != ModifyGroup)
        return;
    // When the form can't be saved, nothing is sent and the dialog stays open for correction.
    if (!saveForm(body()))
        return;
    send(mode(), body(), body().size());
}

void CUserManagerAddGroup::onbtnCancel()
{
    close();
}

void CUserManagerAddGroup::onUpdateAddGroupResult(int result)
{
    if (!takeResult(result))
        return;
    // The success text is translated here, while the failure texts are only marked, in the context
    // "CUserManagerConfig", and passed on as source text. The dialog closes only if showResult
    // returns true.
    if (showResult(result, tr("Add Group Success!"),
                   QT_TRANSLATE_NOOP("CUserManagerConfig", "Add Group Failed!"),
                   QT_TRANSLATE_NOOP("CUserManagerConfig", "ErrorName!")))
        accept();
}

void CUserManagerAddGroup::onUpdateModifyGroupResult(int result)
{
    if (!takeResult(result))
        return;
    // Unlike adding, this passes no separate text for a wrong name.
    if (showResult(result, tr("Modify Group Success!"),
                   QT_TRANSLATE_NOOP("CUserManagerConfig", "Modify Group Failed!")))
        accept();
}

#include "moc_CUserManagerAddGroup.cpp"
