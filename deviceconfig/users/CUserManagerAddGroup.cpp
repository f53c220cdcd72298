#include "CUserManagerAddGroup.h"

#include "core/FancyMessageBox.h"
#include "core/FramelessDialogFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

using namespace kova::layout;

CUserManagerAddGroup::CUserManagerAddGroup(QWidget* parent) : CUserSubDialog(parent)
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
    checkBoxSelectAll = new QCheckBox(tr("SelectAll"), this);
    checkBoxSelectAll->setObjectName("checkBoxSelectAll");
    tableViewRight = new QTableView(this);
    tableViewRight->setObjectName("tableViewRight");
    rightsModel = new QStandardItemModel(this);
    users::setupRightsView(tableViewRight, rightsModel);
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
    connect(comboBoxGroupName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CUserManagerAddGroup::onGroupNameChanged);
}

bool CUserManagerAddGroup::checkGroupName(const QString& name)
{
    return users::checkName(
        name,
        tr("group name can not contain .[ ] %\\  can not begin with &, also can not be empty"));
}

int CUserManagerAddGroup::setUserTable(long device, int channel, int mode, char* table,
                                       const QStringList& keywords, const QStringList& texts)
{
    if (!open(device, channel, mode, table,
              mode == ModifyGroup ? UserGroupChange::size : UserGroup::size))
        return 0;
    m_rights.keywords = keywords;
    m_rights.texts = texts;
    checkBoxSelectAll->blockSignals(true);
    checkBoxSelectAll->setChecked(false);
    checkBoxSelectAll->blockSignals(false);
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
        comboBoxGroupName->setCurrentIndex(comboBoxGroupName->count() > 0 ? 0 : -1);
    }
    comboBoxGroupName->blockSignals(false);
    rightsModel->removeRows(0, rightsModel->rowCount());
    for (int i = 0; i < tableRightCount(t); ++i)
        users::appendRight(rightsModel,
                           m_rights.display(users::nameAt(t, UserTable::rightName(i))));
    onGroupNameChanged(0);
    return 1;
}

void CUserManagerAddGroup::onGroupNameChanged(int index)
{
    const users::RecordView t = table();
    if (mode() == AddGroup) {
        lineEditGroup->clear();
        lineEditDescribe->clear();
        users::setAllRights(rightsModel, Qt::Checked);
        return;
    }
    if (mode() != ModifyGroup || index < 0 || index >= tableGroupCount(t)) {
        if (mode() == ModifyGroup && tableGroupCount(t) == 0) {
            lineEditGroup->clear();
            lineEditDescribe->clear();
            users::setAllRights(rightsModel, Qt::Unchecked);
        }
        return;
    }
    const int32_t base = UserTable::group(index);
    lineEditGroup->setText(users::nameAt(t, base + UserGroup::groupName));
    lineEditDescribe->setText(users::nameAt(t, base + UserGroup::memo));
    QStringList held;
    for (int i = 0; i < groupRightCount(t, base); ++i)
        held << users::nameAt(t, base + UserGroup::right(i));
    for (int r = 0; r < rightsModel->rowCount(); ++r)
        users::setRightChecked(rightsModel, r,
                               held.contains(users::nameAt(t, UserTable::rightName(r))));
}

void CUserManagerAddGroup::onIsSelectAll(int state)
{
    users::setAllRights(rightsModel, state);
}

void CUserManagerAddGroup::writeGroup(int32_t base)
{
    const users::RecordView t = table();
    users::RecordView b = bodyView();
    users::writeName(b, base + UserGroup::memo, lineEditDescribe->text());
    users::writeName(b, base + UserGroup::groupName, lineEditGroup->text());
    int count = 0;
    for (int r = 0; r < rightsModel->rowCount() && r < tableRightCount(t); ++r) {
        if (!users::rightChecked(rightsModel, r))
            continue;
        const std::vector<uint8_t> keyword = t.bytes(UserTable::rightName(r));
        b.setBytes(base + UserGroup::right(count), keyword.data(), keyword.size());
        ++count;
    }
    b.setInteger(base + UserGroup::rightCount, count);
}

void CUserManagerAddGroup::onbtnOK()
{
    if (mode() != AddGroup && mode() != ModifyGroup)
        return;
    if (!checkGroupName(lineEditGroup->text()))
        return;
    zeroBody();
    if (mode() == AddGroup) {
        writeGroup(0);
        send(AddGroup, UserGroup::size);
        return;
    }
    if (comboBoxGroupName->currentIndex() < 0) {
        // No group to modify: nothing is sent.
        FancyMessageBox::showText(tr("Modify Group Failed!"));
        return;
    }
    users::RecordView b = bodyView();
    users::writeName(b, UserGroupChange::oldGroupName, comboBoxGroupName->currentData().toString());
    writeGroup(UserGroupChange::group);
    send(ModifyGroup, UserGroupChange::size);
}

void CUserManagerAddGroup::onbtnCancel()
{
    close();
}

void CUserManagerAddGroup::onUpdateAddGroupResult(int result)
{
    if (!takeResult(result))
        return;
    if (showResult(result, tr("Add Group Success!"),
                   QT_TRANSLATE_NOOP("CUserManagerConfig", "Add Group Failed!"),
                   QT_TRANSLATE_NOOP("CUserManagerConfig", "ErrorName!")))
        accept();
}

void CUserManagerAddGroup::onUpdateModifyGroupResult(int result)
{
    if (!takeResult(result))
        return;
    if (showResult(result, tr("Modify Group Success!"),
                   QT_TRANSLATE_NOOP("CUserManagerConfig", "Modify Group Failed!")))
        accept();
}
