// The records the user dialogs start from, taken from the device's user table
// as the device holds them: each dialog's binding table fills its form from
// one of these and writes the user's edits back into it (RecordBinding.h).
#pragma once

#include "UserTableSupport.h"

#include <functional>

namespace users {

// Which rights a write keeps: (position in its list, keyword).
using RightFilter = std::function<bool(int, const QString&)>;
// Writes the rights of group `group` of the table that `keep` accepts, in
// the group's order, with their count into the user record at `base`.
void writeGroupRights(RecordView& out, int32_t base, const RecordView& table, int group,
                      const RightFilter& keep);
// Writes the device's rights that `keep` accepts, in the device's order,
// with their count into the group record at `base`.
void writeDeviceRights(RecordView& out, int32_t base, const RecordView& table,
                       const RightFilter& keep);

// A new user (operation 51): in the first group, sharable, with every right
// of that group the device knows.
QByteArray newUserRecord(const RecordView& table);
// Operation 53 for user `user` of the table: its name as the old name, then
// its name, memo, group (the first group when its own is not listed),
// `reserved`, sharable, and the rights of that group it holds. Never its
// password. Empty when `user` is not in the table.
QByteArray userChangeRecord(const RecordView& table, int user);
// A new group (operation 52) with every right of the device.
QByteArray newGroupRecord(const RecordView& table);
// Operation 54 for group `group`: its name as the old name, then its name,
// memo and the device's rights it holds, in the device's order. Empty when
// `group` is not in the table.
QByteArray groupChangeRecord(const RecordView& table, int group);
// Operation 57: the group as read. Empty when `group` is not in the table.
QByteArray groupAsRead(const RecordView& table, int group);
// Operation 56: the user as read. Empty when `user` is not in the table.
QByteArray userAsRead(const RecordView& table, int user);
// Operation 55 for the user `name` (its bytes as read), without passwords.
QByteArray passwordChangeRecord(const QByteArray& name);

// The keywords of the user record at `base` (its clamped right count).
QStringList userRights(const RecordView& record, int32_t base);
// The keywords of the group record at `base`.
QStringList groupRights(const RecordView& record, int32_t base);
// The index of the group named `name` in the table, -1 when not listed.
int groupIndex(const RecordView& table, const QString& name);

} // namespace users
