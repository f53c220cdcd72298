// The device's own accounts: the user table (configuration types 50 and 58)
// and the bodies of the account operations 51 to 57. Shared by the user
// manager, the emulator's account engine and the tests. Every count a device
// sends is read through the clamped accessors below, never directly.
#pragma once

#include "ConfigTypes.h"
#include "RecordView.h"

#include <algorithm>
#include <string>

namespace kova::layout {

using wire::Field;

// One keyword, name, memo or password: at most 31 bytes and a zero.
constexpr int32_t kNameSize = 32;
constexpr int32_t kMaxNameBytes = kNameSize - 1;

// A group: its rights by keyword (body of operations 52 and 57).
namespace UserGroup {
constexpr int32_t size = 4164;
constexpr int32_t maxRights = 128;
constexpr Field rightCount = wire::i32(0);
constexpr Field memo = wire::text(4, kNameSize);
constexpr Field groupName = wire::text(36, kNameSize);
constexpr Field right(int32_t i)
{
    return wire::text(68 + kNameSize * i, kNameSize);
}
} // namespace UserGroup

// A user (body of operations 51 and 56).
namespace UserAccount {
constexpr int32_t size = 4232;
constexpr int32_t maxRights = 128;
constexpr Field rightCount = wire::i32(0);
constexpr Field right(int32_t i)
{
    return wire::text(4 + kNameSize * i, kNameSize);
}
constexpr Field groupName = wire::text(4100, kNameSize);
constexpr Field memo = wire::text(4132, kNameSize);
constexpr Field userName = wire::text(4164, kNameSize);
constexpr Field password = wire::text(4196, kNameSize);
constexpr Field reserved = wire::u8(4228);
constexpr Field sharable = wire::u8(4229);
} // namespace UserAccount

// The whole account state of a device (types 50 and 58).
namespace UserTable {
constexpr int32_t size = 466228;
constexpr int32_t maxRights = 128;
constexpr int32_t maxGroups = 50;
constexpr int32_t maxUsers = 60;
constexpr Field rightCount = wire::i32(0);
constexpr Field rightName(int32_t i)
{
    return wire::text(4 + kNameSize * i, kNameSize);
}
constexpr Field groupCount = wire::i32(4100);
constexpr int32_t group(int32_t i)
{
    return 4104 + UserGroup::size * i;
}
constexpr Field userCount = wire::i32(212304);
constexpr int32_t user(int32_t i)
{
    return 212308 + UserAccount::size * i;
}
static_assert(user(maxUsers) == size, "the user table ends with its last user");
static_assert(group(maxGroups) == 212304, "the groups end where the user count starts");
} // namespace UserTable

// Operation 54: the group as the device holds it, then its new content.
namespace UserGroupChange {
constexpr int32_t size = 4196;
constexpr Field oldGroupName = wire::text(0, kNameSize);
constexpr int32_t group = 32;
} // namespace UserGroupChange

// Operation 53: the user as the device holds it, then the new content. The
// client passes only the first UserAccount::size bytes (see PROTOCOL.md).
namespace UserChange {
constexpr int32_t size = 4264;
constexpr int32_t sent = 4232;
constexpr Field oldUserName = wire::text(0, kNameSize);
constexpr int32_t user = 32;
} // namespace UserChange

// Operation 55.
namespace PasswordChange {
constexpr int32_t size = 96;
constexpr Field userName = wire::text(0, kNameSize);
constexpr Field oldPassword = wire::text(32, kNameSize);
constexpr Field newPassword = wire::text(64, kNameSize);
} // namespace PasswordChange

// The account operations, sent as configuration sets of their own type.
enum UserOperation {
    AddUser = wire::code(wire::ConfigType::AddUser),
    AddGroup = wire::code(wire::ConfigType::AddGroup),
    ModifyUser = wire::code(wire::ConfigType::ModifyUser),
    ModifyGroup = wire::code(wire::ConfigType::ModifyGroup),
    ModifyPassword = wire::code(wire::ConfigType::ModifyPassword),
    DeleteUser = wire::code(wire::ConfigType::DeleteUser),
    DeleteGroup = wire::code(wire::ConfigType::DeleteGroup),
};

// Whether a configuration type is one of the account operations.
constexpr bool isUserOperation(wire::ConfigType type)
{
    return wire::code(type) >= AddUser && wire::code(type) <= DeleteGroup;
}

// Result codes of the account operations.
enum UserResult {
    UserExists = -1006,
    GroupExists = -1007,
    UserMissing = -1008,
    PasswordWrong = -1009,
    GroupMissing = -1010,
    UserReserved = -1011,
    GroupInUse = -1013,
    NameRefused = -10009,
};

// `bytes` cut to at most 31 bytes without splitting a UTF-8 sequence.
inline std::string cutName(std::string bytes)
{
    if (bytes.size() <= size_t(kMaxNameBytes))
        return bytes;
    size_t end = size_t(kMaxNameBytes);
    while (end > 0 && (uint8_t(bytes[end]) & 0xC0) == 0x80)
        --end;
    bytes.resize(end);
    return bytes;
}
// Writes a name field: at most 31 bytes, always terminated.
inline bool setName(wire::RecordView& r, Field field, const std::string& bytes)
{
    return r.setText(field, cutName(bytes));
}

// A count as the device sent it, clamped to 0..max.
inline int32_t clampedCount(const wire::RecordView& r, Field field, int32_t max)
{
    return int32_t(std::clamp<int64_t>(r.integer(field), 0, max));
}
inline int32_t tableRightCount(const wire::RecordView& r)
{
    return clampedCount(r, UserTable::rightCount, UserTable::maxRights);
}
inline int32_t tableGroupCount(const wire::RecordView& r)
{
    return clampedCount(r, UserTable::groupCount, UserTable::maxGroups);
}
inline int32_t tableUserCount(const wire::RecordView& r)
{
    return clampedCount(r, UserTable::userCount, UserTable::maxUsers);
}
// The right count of the group or user that starts at `base`.
inline int32_t groupRightCount(const wire::RecordView& r, int32_t base)
{
    return clampedCount(r, base + UserGroup::rightCount, UserGroup::maxRights);
}
inline int32_t userRightCount(const wire::RecordView& r, int32_t base)
{
    return clampedCount(r, base + UserAccount::rightCount, UserAccount::maxRights);
}

} // namespace kova::layout
