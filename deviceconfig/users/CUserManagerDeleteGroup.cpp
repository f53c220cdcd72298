/*
 * Lets the user pick one of the device's groups, shows its name and memo, and sends the group's
 * record back as the delete request. The combo box drives the form: a new index loads that group's
 * record into m_body, whose bindings fill the two read-only fields. The answer arrives through the
 * manager, and after a success it brings the new table, from which the list is rebuilt.
 */
#include "CUserManagerDeleteGroup.h"

#include "UserRecords.h"
#include "UserRows.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogFrame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace kova::layout;

CUserManagerDeleteGroup::CUserManagerDeleteGroup(QWidget* parent)
    : CUserSubDialog(parent), m_body(this, UserGroup::size, "CUserManagerDeleteGroup")
{
    resize(382, 233);
    auto* grid = new QGridLayout(this);
    // Starts the form 10 pixels below the frame's title bar, so that the first row is not covered
    // by it.
    grid->setContentsMargins(20, FramelessDialogFrame::kTitleBarBottom + 10, 20, 15);
    comboBoxGroup = new QComboBox(this);
    comboBoxGroup->setObjectName("comboBoxGroup");
    lineEditGroupName = new QLineEdit(this);
    lineEditGroupName->setObjectName("lineEditGroupName");
    lineEditGroupName->setReadOnly(true);
    lineEditDescribe = new QLineEdit(this);
    lineEditDescribe->setObjectName("lineEditDescribe");
    lineEditDescribe->setReadOnly(true);
    grid->addWidget(new QLabel(tr("Group"), this), 0, 0);
    grid->addWidget(comboBoxGroup, 0, 1);
    grid->addWidget(new QLabel(tr("GroupName"), this), 1, 0);
    grid->addWidget(lineEditGroupName, 1, 1);
    grid->addWidget(new QLabel(tr("Memo"), this), 2, 0);
    grid->addWidget(lineEditDescribe, 2, 1);
    toolButtonOK = makeButton("toolButtonOK", tr("OK"));
    toolButtonCancel = makeButton("toolButtonCancel", tr("Cancel"));
    addButtonRow(grid, 3, 2, toolButtonOK, toolButtonCancel);
    connect(toolButtonOK, &QToolButton::clicked, this, &CUserManagerDeleteGroup::onbtnOK);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CUserManagerDeleteGroup::onbtnCancel);
    connect(comboBoxGroup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CUserManagerDeleteGroup::onGroupNameChanged);

    // The bindings have to exist before the first load, which comes with setUserTable.
    RecordBinding& f = m_body.table();
    f.custom(users::nameRow(lineEditGroupName, UserGroup::groupName)).readOnly();
    f.custom(users::nameRow(lineEditDescribe, UserGroup::memo)).readOnly();
}

int CUserManagerDeleteGroup::setUserTable(long device, int channel, int code, char* table)
{
    if (!open(device, channel, code, table))
        return 0;
    fillGroups();
    return 1;
}

// Adds the groups in table order without leaving one out, so a combo box index is also a group
// index. onGroupNameChanged and onbtnOK rely on that; sorting or filtering here would load, and
// delete, the wrong group.
void CUserManagerDeleteGroup::fillGroups()
{
    comboBoxGroup->clear();
    const users::RecordView t = table();
    for (int g = 0; g < tableGroupCount(t); ++g) {
        const QString name = users::nameAt(t, UserTable::group(g) + UserGroup::groupName);
        comboBoxGroup->addItem(name, name);
    }
    comboBoxGroup->setCurrentIndex(comboBoxGroup->count() > 0 ? 0 : -1);
    // Called by hand because the signal may not fire: the first item added already becomes the
    // current one, and setting index 0 again changes nothing. With no groups the index is -1, and
    // groupAsRead gets that value.
    onGroupNameChanged(comboBoxGroup->currentIndex());
}

void CUserManagerDeleteGroup::onGroupNameChanged(int index)
{
    m_body.load(users::groupAsRead(table(), index));
}

void CUserManagerDeleteGroup::onbtnOK()
{
    const int index = comboBoxGroup->currentIndex();
    // Covers an empty list, where the index is -1, and an index beyond the groups of the current
    // table.
    if (index < 0 || index >= tableGroupCount(table()))
        return;
    if (!saveForm(m_body))
        return;
    send(DeleteGroup, m_body, UserGroup::size);
}

void CUserManagerDeleteGroup::onbtnCancel()
{
    close();
}

// On failure newTable is not used, and the dialog keeps its list and choice for another try.
void CUserManagerDeleteGroup::onUpdateDeleteGroupResult(char* newTable, int result)
{
    if (!takeResult(result))
        return;
    if (result > 0) {
        FancyMessageBox::showText(tr("Delete Group Success!"));
        // The table has to be replaced before fillGroups, which reads it through table(); the
        // other way round, the deleted group would be listed again.
        replaceTable(newTable);
        fillGroups();
        return;
    }
    if (result == GroupInUse)
        FancyMessageBox::showText(tr("It exists Users in this Group!"));
    else if (result == GroupMissing)
        FancyMessageBox::showText(tr("This Group is not existing!"));
    else
        FancyMessageBox::showText(tr("Delete Group Failed!"));
}

#include "moc_CUserManagerDeleteGroup.cpp"
