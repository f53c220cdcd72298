#include "UserForm.h"

#include <QComboBox>
#include <QStandardItemModel>

using namespace kova::layout;

namespace users {

void fillGroupCombo(QComboBox* combo, const RecordView& table)
{
    for (int g = 0; g < tableGroupCount(table); ++g) {
        const QString name = nameAt(table, UserTable::group(g) + UserGroup::groupName);
        combo->addItem(name, name);
    }
}

void listGroupRights(QStandardItemModel* model, const RecordView& table, int group,
                     const DeviceRightNameTable& names, const QStringList& held)
{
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
    int count = 0;
    if (group >= 0 && group < tableGroupCount(table)) {
        const int32_t g = UserTable::group(group);
        for (int j = 0; j < model->rowCount() && j < groupRightCount(table, g); ++j) {
            if (!rightChecked(model, j))
                continue;
            const std::vector<uint8_t> keyword = table.bytes(g + UserGroup::right(j));
            body.setBytes(base + UserAccount::right(count), keyword.data(), keyword.size());
            ++count;
        }
    }
    body.setInteger(base + UserAccount::rightCount, count);
}

} // namespace users
