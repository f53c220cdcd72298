// The binding rows the user dialogs are built from (kit rows of the kind
// `custom`, RecordBinding.h): a name in a line edit, the group combo with the
// rights of the chosen group, and a group's rights out of the device's.
#pragma once

#include "UserTableSupport.h"
#include "deviceconfig/RecordBinding.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QStandardItemModel;

namespace users {

using TableSource = std::function<RecordView()>;

// A name, memo or password field in a line edit: read within its 32 bytes,
// written with at most 31 bytes of the local encoding and a zero. A name or memo
// longer than the edit shows reads whole in its tooltip (a password never does).
binding::Custom nameRow(QLineEdit* edit, Field field);

// The group combo and the rights of the chosen group, over the user record at
// `base`: the fill lists the table's groups, chooses the record's group (the
// first when it is not listed) and ticks the record's rights; the save writes
// the chosen group and the ticked rights with their count. `listed` false:
// the combo and the rights stay empty. `check` is the row's own check.
binding::Custom groupAndRightsRow(QComboBox* groups, QStandardItemModel* rights, TableSource table,
                                  const DeviceRightNameTable* names, int32_t base,
                                  std::function<bool()> listed, std::function<QString()> check);

// The device's rights, one row each (listed by the dialog), over the group
// record at `base`: a row is ticked when the group holds its keyword; the save
// writes the ticked keywords in the device's order with their count.
binding::Custom groupRightsRow(QStandardItemModel* rights, TableSource table, int32_t base);

} // namespace users
