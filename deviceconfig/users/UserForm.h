// The parts of the add-user and modify-user forms that are the same: the
// group combo, the rights of the chosen group, and writing the user record.
#pragma once

#include "UserTableSupport.h"

class QComboBox;
class QStandardItemModel;

namespace users {

// One item per group of the table: text and user data its name.
void fillGroupCombo(QComboBox* combo, const RecordView& table);
// Lists the rights of group `group` of the table; a row is checked when
// `held` holds its keyword.
void listGroupRights(QStandardItemModel* model, const RecordView& table, int group,
                     const DeviceRightNameTable& names, const QStringList& held);
// The keywords of the group's rights whose rows are checked, in row order,
// written with their count into the user record at `base` of `body`.
void writeCheckedRights(RecordView& body, int32_t base, const QStandardItemModel* model,
                        const RecordView& table, int group);

} // namespace users
