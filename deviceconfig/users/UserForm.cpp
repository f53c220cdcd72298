/*
 * Links the group combo and the rights list to the table by position: combo row g is group g, and
 * list row j is right j of that group. Filling and writing both rely on this, so neither may be
 * sorted or filtered.
 */
#include "UserForm.h"

#include "UserRecords.h"

#include <QComboBox>
#include <QStandardItemModel>

using namespace kova::layout;

namespace users {

void fillGroupCombo(QComboBox* combo, const RecordView& table)
{
    for (int g = 0; g < tableGroupCount(table); ++g) {
        // The raw name bytes go in as item data, so a save can write the group name back without
        // re-encoding it.
        const Field name = UserTable::group(g) + UserGroup::groupName;
        combo->addItem(nameAt(table, name), nameBytesAt(table, name));
    }
}

void listGroupRights(QStandardItemModel* model, const RecordView& table, int group,
                     const DeviceRightNameTable& names, const QStringList& held)
{
    // Emptied before the range check, so an invalid group leaves no rows behind.
    model->removeRows(0, model->rowCount());
    if (group < 0 || group >= tableGroupCount(table))
        return;
    const int32_t base = UserTable::group(group);
    for (int j = 0; j < groupRightCount(table, base); ++j) {
        const QString keyword = nameAt(table, base + UserGroup::right(j));
        appendRight(model, names.display(keyword));
        setRightChecked(model, j, held.contains(keyword));
    }
}

void writeCheckedRights(RecordView& body, int32_t base, const QStandardItemModel* model,
                        const RecordView& table, int group)
{
    writeGroupRights(body, base, table, group, [model](int row, const QString&) {
        return row < model->rowCount() && rightChecked(model, row);
    });
}

} // namespace users
