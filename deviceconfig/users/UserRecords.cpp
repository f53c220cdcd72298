/*
 * Builds the byte records that the user and group dialogs load, edit and send, out of the table
 * read from the device. A change record holds the old name first and then the new content at an
 * offset, which is why the writers take a `base`. Names and keywords are copied as bytes, while
 * comparisons use their decoded text. Records start zeroed, so a field that is not written stays
 * zero.
 */
#include "UserRecords.h"

using namespace kova::layout;

namespace users {

namespace {

// The view writes straight into the array's buffer, so the array must outlive it and must not be
// resized or copied while the view is in use.
RecordView viewOf(QByteArray& bytes)
{
    return RecordView(bytes.data(), size_t(bytes.size()));
}

// A text field copied byte for byte: a name or memo the device wrote in
// another encoding, or filling all its 32 bytes, goes back as it came. Only
// a field the user edits is written again as text.
void copyName(RecordView& out, Field to, const RecordView& table, Field from)
{
    const std::vector<uint8_t> bytes = table.bytes(from);
    out.setBytes(to, bytes.data(), bytes.size());
}

QStringList deviceRights(const RecordView& table)
{
    QStringList known;
    for (int i = 0; i < tableRightCount(table); ++i)
        known << nameAt(table, UserTable::rightName(i));
    return known;
}

} // namespace

// Kept rights are packed without gaps: from A, B, C with B refused, A goes to slot 0, C to slot 1
// and the count is 2. `keep` gets the position in the group's list, not the slot written. Slots
// past the count are left untouched, so the caller must have zeroed them. A group outside the
// table writes a count of 0.
void writeGroupRights(RecordView& out, int32_t base, const RecordView& table, int group,
                      const RightFilter& keep)
{
    int count = 0;
    if (group >= 0 && group < tableGroupCount(table)) {
        const int32_t g = UserTable::group(group);
        for (int j = 0; j < groupRightCount(table, g); ++j) {
            if (!keep(j, nameAt(table, g + UserGroup::right(j))))
                continue;
            const std::vector<uint8_t> keyword = table.bytes(g + UserGroup::right(j));
            out.setBytes(base + UserAccount::right(count), keyword.data(), keyword.size());
            ++count;
        }
    }
    out.setInteger(base + UserAccount::rightCount, count);
}

// Packs in the same way as writeGroupRights(), but draws on the device's whole list and fills the
// group layout, whose offsets are those of UserGroup and not of UserAccount.
void writeDeviceRights(RecordView& out, int32_t base, const RecordView& table,
                       const RightFilter& keep)
{
    int count = 0;
    for (int r = 0; r < tableRightCount(table); ++r) {
        if (!keep(r, nameAt(table, UserTable::rightName(r))))
            continue;
        const std::vector<uint8_t> keyword = table.bytes(UserTable::rightName(r));
        out.setBytes(base + UserGroup::right(count), keyword.data(), keyword.size());
        ++count;
    }
    out.setInteger(base + UserGroup::rightCount, count);
}

QStringList userRights(const RecordView& record, int32_t base)
{
    QStringList held;
    for (int i = 0; i < userRightCount(record, base); ++i)
        held << nameAt(record, base + UserAccount::right(i));
    return held;
}

QStringList groupRights(const RecordView& record, int32_t base)
{
    QStringList held;
    for (int i = 0; i < groupRightCount(record, base); ++i)
        held << nameAt(record, base + UserGroup::right(i));
    return held;
}

// Compares decoded text with case, and the first match wins when two groups share a name.
int groupIndex(const RecordView& table, const QString& name)
{
    for (int g = 0; g < tableGroupCount(table); ++g) {
        if (nameAt(table, UserTable::group(g) + UserGroup::groupName) == name)
            return g;
    }
    return -1;
}

QByteArray newUserRecord(const RecordView& table)
{
    QByteArray bytes(UserAccount::size, '\0');
    RecordView out = viewOf(bytes);
    out.setInteger(UserAccount::sharable, 1);
    if (tableGroupCount(table) > 0)
        copyName(out, UserAccount::groupName, table, UserTable::group(0) + UserGroup::groupName);
    const QStringList known = deviceRights(table);
    // Filters by the device's own list, so a keyword the group holds but the device does not list
    // is left out. With no groups the count is 0.
    writeGroupRights(out, 0, table, 0, [&](int, const QString& k) { return known.contains(k); });
    return bytes;
}

QByteArray userChangeRecord(const RecordView& table, int user)
{
    if (user < 0 || user >= tableUserCount(table))
        return {};
    QByteArray bytes(UserChange::size, '\0');
    RecordView out = viewOf(bytes);
    const int32_t from = UserTable::user(user);
    const int32_t to = UserChange::user;
    // The old name keeps the name as the device holds it, while the copy below is the one the form
    // edits.
    copyName(out, UserChange::oldUserName, table, from + UserAccount::userName);
    copyName(out, to + UserAccount::userName, table, from + UserAccount::userName);
    copyName(out, to + UserAccount::memo, table, from + UserAccount::memo);
    out.setInteger(to + UserAccount::reserved, table.integer(from + UserAccount::reserved));
    out.setInteger(to + UserAccount::sharable, 1);
    // An unlisted group gives -1, which becomes 0, the first group. With no groups at all, 0 < 0
    // fails, the name stays zero and no rights are written.
    const int group = qMax(0, groupIndex(table, nameAt(table, from + UserAccount::groupName)));
    if (group < tableGroupCount(table))
        copyName(out, to + UserAccount::groupName, table,
                 UserTable::group(group) + UserGroup::groupName);
    const QStringList held = userRights(table, from);
    // Rights the user holds outside this group are dropped: holding A and C in a group that offers
    // A and B keeps only A.
    writeGroupRights(out, to, table, group,
                     [&](int, const QString& k) { return held.contains(k); });
    return bytes;
}

QByteArray newGroupRecord(const RecordView& table)
{
    QByteArray bytes(UserGroup::size, '\0');
    RecordView out = viewOf(bytes);
    writeDeviceRights(out, 0, table, [](int, const QString&) { return true; });
    return bytes;
}

QByteArray groupChangeRecord(const RecordView& table, int group)
{
    if (group < 0 || group >= tableGroupCount(table))
        return {};
    QByteArray bytes(UserGroupChange::size, '\0');
    RecordView out = viewOf(bytes);
    const int32_t from = UserTable::group(group);
    const int32_t to = UserGroupChange::group;
    copyName(out, UserGroupChange::oldGroupName, table, from + UserGroup::groupName);
    copyName(out, to + UserGroup::groupName, table, from + UserGroup::groupName);
    copyName(out, to + UserGroup::memo, table, from + UserGroup::memo);
    // Held keywords are matched against the device's list, so one that the device no longer lists
    // does not reach the new record.
    const QStringList held = groupRights(table, from);
    writeDeviceRights(out, to, table, [&](int, const QString& k) { return held.contains(k); });
    return bytes;
}

QByteArray groupAsRead(const RecordView& table, int group)
{
    if (group < 0 || group >= tableGroupCount(table))
        return {};
    const std::vector<uint8_t> bytes =
        table.bytes(kova::wire::bytes(UserTable::group(group), UserGroup::size));
    // The length is passed because the record contains zero bytes, and the array takes its own
    // copy before the vector goes away.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

QByteArray userAsRead(const RecordView& table, int user)
{
    if (user < 0 || user >= tableUserCount(table))
        return {};
    const std::vector<uint8_t> bytes =
        table.bytes(kova::wire::bytes(UserTable::user(user), UserAccount::size));
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

QByteArray passwordChangeRecord(const QByteArray& name)
{
    QByteArray bytes(PasswordChange::size, '\0');
    RecordView out = viewOf(bytes);
    // Takes the name as bytes, so it goes back in the encoding it was read in. The rest of the
    // record stays zero.
    out.setText(PasswordChange::userName, name.toStdString());
    return bytes;
}

} // namespace users
