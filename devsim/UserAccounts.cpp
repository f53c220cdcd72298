/*
 * Keeps the emulated device's users, groups and rights, and carries out the account operations
 * that arrive as wire records. apply() passes a body to its handler, which makes all its checks
 * before it changes a list, and saves when the handler succeeds. Passwords are held sealed under a
 * secret from a separate file, so the constructor gets the secret before it loads or makes
 * accounts. Login keys are derived on demand and cached by user name; whatever changes a password
 * or a name must drop the cached key. table() turns the lists back into the fixed record the
 * client reads, without passwords.
 */
#include "UserAccounts.h"

#include "telvo/wire/UserTableLayout.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSaveFile>

namespace devsim {

using kova::wire::RecordView;
using namespace kova::layout;

namespace {

// apply() saves on kOk alone. kFailed stands for an unknown group or a full table, kBadBody for a
// body that is too short or an operation that is not handled.
constexpr int kOk = 1;
constexpr int kFailed = 0;
constexpr int kBadBody = -1;

// Drawn from the system generator and not from a seeded one, because the secret and the salts must
// differ from run to run.
QByteArray randomBytes(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char(QRandomGenerator::system()->bounded(256));
    return b;
}

// Names and passwords from a record go through cutName, as the login name does in makeDefaults()
// and setPassword(), so that later comparisons see the same form on both sides.
QByteArray nameOf(const RecordView& r, kova::wire::Field f)
{
    return QByteArray::fromStdString(cutName(r.text(f)));
}

// The rights listed in a group or user record starting at `base`.
QVector<QByteArray> rightsOf(const RecordView& r, int32_t base, int32_t count,
                             kova::wire::Field (*right)(int32_t))
{
    // `right` gives a field relative to the start of its record and `base` moves it, so this
    // serves a record that is the whole body (base 0) as well as one nested in a change. The
    // callers check the body's size first.
    QVector<QByteArray> rights;
    for (int32_t i = 0; i < count; ++i)
        rights << nameOf(r, base + right(i));
    return rights;
}

QJsonArray toArray(const QVector<QByteArray>& list)
{
    QJsonArray a;
    for (const QByteArray& s : list)
        a.append(QString::fromUtf8(s));
    return a;
}

// Entries past `max` are dropped, so a list read from the file has no more rights than its record
// has places for.
QVector<QByteArray> fromArray(const QJsonArray& a, int max)
{
    QVector<QByteArray> list;
    for (const QJsonValue& v : a) {
        if (list.size() < max)
            list << QByteArray::fromStdString(cutName(v.toString().toUtf8().toStdString()));
    }
    return list;
}

} // namespace

// The tests run on a trimmed copy, so a name of blanks counts as empty and " &ops" is refused like
// "&ops". An ampersand further in, as in "a&b", is allowed.
bool acceptableName(const QByteArray& name)
{
    const QByteArray t = name.trimmed();
    if (t.isEmpty() || t.startsWith('&'))
        return false;
    for (char c : t) {
        if (c == '.' || c == '[' || c == ']' || c == '%' || c == '"' || c == '\\')
            return false;
    }
    return true;
}

// Returns 101 keywords, and their order counts: makeDefaults() copies it and table() writes the
// rights in that order, with Replay_16 after Replay_20. The numbers are padded to two digits, so 3
// gives "Monitor_03".
QStringList UserAccounts::defaultRights()
{
    QStringList r = {"Account",      "AlarmConfig",   "AlarmIO",        "AutoMaintain",   "Backup",
                     "ChannelTitle", "CommConfig",    "CtrlPanel",      "DefaultConfig",  "DelLog",
                     "EncodeConfig", "GeneralConfig", "ModifyLanguage", "ModifyVideoMode"};
    for (int i = 1; i <= 32; ++i)
        r << QStringLiteral("Monitor_%1").arg(i, 2, 10, QLatin1Char('0'));
    r << "NetConfig"
      << "OutputConfig"
      << "PTZControl"
      << "PtzConfig"
      << "QueryLog"
      << "TourConfig"
      << "Record"
      << "RecordConfig";
    for (int i : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 17,
                  18, 19, 20, 16, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32})
        r << QStringLiteral("Replay_%1").arg(i, 2, 10, QLatin1Char('0'));
    r << "ShutDown"
      << "StorageManager"
      << "SysInfo"
      << "SysUpgrade"
      << "Talk_01"
      << "VideoConfig"
      << "IPCCamera"
      << "DigitalManager"
      << "ColorConfig"
      << "TVadjustConfig"
      << "AlarmOutConfig"
      << "Monitor"
      << "Replay"
      << "ImExport";
    // One keyword the client does not know.
    r << "CloudUpgrade";
    return r;
}

UserAccounts::UserAccounts(const QString& folder, const QString& loginUser,
                           const QString& loginPassword)
    : m_folder(folder)
{
    // The secret comes first because makeDefaults() seals passwords with it and those that load()
    // reads can be unsealed with no other. The login name and password count just when no accounts
    // could be loaded; otherwise the kept ones stay in force.
    loadOrMakeSecret();
    if (!load()) {
        makeDefaults(loginUser, loginPassword);
        save();
    }
}

void UserAccounts::loadOrMakeSecret()
{
    // Without a folder save() writes nothing either, so a secret that lives as long as this object
    // is enough.
    if (m_folder.isEmpty()) {
        m_secret = randomBytes(32);
        return;
    }
    QFile f(m_folder + QStringLiteral("/accounts.secret"));
    if (f.open(QIODevice::ReadOnly)) {
        m_secret = f.readAll();
        // A file of any other length is replaced by a new secret. Passwords sealed under the old
        // one can then no longer be recovered, so accounts.secret and accounts.json belong
        // together.
        if (m_secret.size() == 32)
            return;
        f.close();
    }
    m_secret = randomBytes(32);
    QDir().mkpath(m_folder);
    QSaveFile out(f.fileName());
    if (out.open(QIODevice::WriteOnly)) {
        // Narrowed before the write, so the secret does not stand in a file that others may read.
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        out.write(m_secret);
        out.commit();
    }
}

void UserAccounts::makeDefaults(const QString& loginUser, const QString& loginPassword)
{
    // The full list has to be filled first, since the rights of both groups are taken from it.
    for (const QString& r : defaultRights())
        m_rights << r.toUtf8();
    Group admin{"admin", "administrator group", m_rights};
    Group user{"user", "user group", {}};
    for (const QByteArray& r : m_rights) {
        // The two prefixes also take in the plain "Monitor" and "Replay", 33 rights each; with the
        // four single names the group gets 70.
        if (r.startsWith("Monitor") || r.startsWith("Replay") || r == "QueryLog" ||
            r == "SysInfo" || r == "PTZControl" || r == "Backup")
            user.rights << r;
    }
    m_groups << admin << user;
    User a;
    a.name = QByteArray::fromStdString(cutName(loginUser.toUtf8().toStdString()));
    a.memo = "admin 's account";
    a.group = admin.name;
    a.rights = admin.rights;
    // Makes modifyUser() and deleteUser() refuse this account; its password can still be changed.
    a.reserved = 1;
    seal(a, loginPassword.toUtf8());
    m_users << a;
    // Lookups stop at the first match, so a second account with the same name could not be
    // reached.
    if (a.name != "default") {
        User d;
        d.name = "default";
        d.memo = "default account";
        d.group = user.name;
        d.rights = user.rights;
        d.reserved = 1;
        seal(d, QByteArray());
        m_users << d;
    }
}

// XORs the password with an HMAC-SHA256 of the salt under the secret: a byte 0x41 against a stream
// byte 0x0F is kept as 0x4E. A new salt on each call means a new stream, so the same password
// looks different after every change. The stream has 32 bytes, so the cut password may not be
// longer. The user's name must be set before the call, because the cached key is dropped by name.
void UserAccounts::seal(User& user, const QByteArray& password) const
{
    user.salt = randomBytes(16);
    const QByteArray stream = QMessageAuthenticationCode::hash(
        QByteArray("seal:") + user.salt, m_secret, QCryptographicHash::Sha256);
    QByteArray p = QByteArray::fromStdString(cutName(password.toStdString()));
    for (int i = 0; i < p.size(); ++i)
        p[i] = char(p[i] ^ stream[i]);
    user.sealed = p;
    // The cached login key was derived from the old password.
    m_keys.remove(user.name);
}

// Builds the same stream from the kept salt, and the second XOR undoes the first: 0x4E against
// 0x0F gives 0x41 again.
QByteArray UserAccounts::unseal(const User& user) const
{
    const QByteArray stream = QMessageAuthenticationCode::hash(
        QByteArray("seal:") + user.salt, m_secret, QCryptographicHash::Sha256);
    // Bounds the length, because the sealed bytes may come from the file and the loop reads one
    // stream byte for each of them.
    QByteArray p = user.sealed.left(kMaxNameBytes);
    for (int i = 0; i < p.size(); ++i)
        p[i] = char(p[i] ^ stream[i]);
    return p;
}

// Compares bytes, so upper and lower case differ. The index holds until a user is removed.
int UserAccounts::userIndex(const QByteArray& name) const
{
    for (int i = 0; i < m_users.size(); ++i)
        if (m_users[i].name == name)
            return i;
    return -1;
}

int UserAccounts::groupIndex(const QByteArray& name) const
{
    for (int i = 0; i < m_groups.size(); ++i)
        if (m_groups[i].name == name)
            return i;
    return -1;
}

// Fills a zeroed buffer of the record's fixed size, so unused places and skipped fields read as
// zero. Groups and users are nested records whose fields are found by adding the entry's base to
// the relative field.
QByteArray UserAccounts::table() const
{
    QByteArray bytes(UserTable::size, '\0');
    RecordView r(bytes.data(), size_t(bytes.size()));
    // Here and for the lists below, the same limited number goes into the count field and the
    // loop, so the count matches the names written and nothing goes past the last place.
    const int rights = qMin(m_rights.size(), int(UserTable::maxRights));
    r.setInteger(UserTable::rightCount, rights);
    for (int i = 0; i < rights; ++i)
        setName(r, UserTable::rightName(i), m_rights[i].toStdString());
    const int groups = qMin(m_groups.size(), int(UserTable::maxGroups));
    r.setInteger(UserTable::groupCount, groups);
    for (int g = 0; g < groups; ++g) {
        const int32_t base = UserTable::group(g);
        const Group& group = m_groups[g];
        setName(r, base + UserGroup::groupName, group.name.toStdString());
        setName(r, base + UserGroup::memo, group.memo.toStdString());
        const int n = qMin(group.rights.size(), int(UserGroup::maxRights));
        r.setInteger(base + UserGroup::rightCount, n);
        for (int i = 0; i < n; ++i)
            setName(r, base + UserGroup::right(i), group.rights[i].toStdString());
    }
    const int users = qMin(m_users.size(), int(UserTable::maxUsers));
    r.setInteger(UserTable::userCount, users);
    for (int u = 0; u < users; ++u) {
        const int32_t base = UserTable::user(u);
        const User& user = m_users[u];
        setName(r, base + UserAccount::userName, user.name.toStdString());
        setName(r, base + UserAccount::memo, user.memo.toStdString());
        setName(r, base + UserAccount::groupName, user.group.toStdString());
        r.setInteger(base + UserAccount::reserved, user.reserved);
        r.setInteger(base + UserAccount::sharable, user.sharable);
        const int n = qMin(user.rights.size(), int(UserAccount::maxRights));
        r.setInteger(base + UserAccount::rightCount, n);
        for (int i = 0; i < n; ++i)
            setName(r, base + UserAccount::right(i), user.rights[i].toStdString());
        // The password field stays zero.
    }
    return bytes;
}

// Takes the body by value and blanks the copy, so the caller's bytes stay as they are. Group
// operations carry no password and come back unchanged.
QByteArray UserAccounts::withoutPasswords(int operation, QByteArray body)
{
    RecordView r(body.data(), size_t(body.size()));
    const QByteArray zero(kNameSize, '\0');
    const auto blank = [&](kova::wire::Field f) {
        // A body too short to hold the field is left alone, since writing would run past its end.
        if (f.end() <= body.size())
            r.setBytes(f, zero.constData(), size_t(zero.size()));
    };
    switch (operation) {
    case AddUser:
    // A delete carries a whole user record too, password field included.
    case DeleteUser:
        blank(UserAccount::password);
        break;
    case ModifyUser:
        blank(UserChange::user + UserAccount::password);
        break;
    case ModifyPassword:
        blank(PasswordChange::oldPassword);
        blank(PasswordChange::newPassword);
        break;
    default:
        break;
    }
    return body;
}

// Operations on users map to 3 to 6 and those on groups to 7 to 9; -1 says that there is no
// subtype.
int UserAccounts::logSubtype(int operation)
{
    switch (operation) {
    case AddUser:
        return 3;
    case ModifyUser:
        return 4;
    case DeleteUser:
        return 5;
    case ModifyPassword:
        return 6;
    case AddGroup:
        return 7;
    case DeleteGroup:
        return 8;
    case ModifyGroup:
        return 9;
    default:
        return -1;
    }
}

QString UserAccounts::subjectOf(int operation, const QByteArray& body)
{
    QByteArray copy = body;
    const RecordView r(copy.data(), size_t(copy.size()));
    // Stands for AddUser and DeleteUser, whose body starts with the user record. The change
    // operations name their subject as it was before the change, so a rename is reported under the
    // old name.
    kova::wire::Field name = UserAccount::userName;
    switch (operation) {
    case AddGroup:
    case DeleteGroup:
        name = UserGroup::groupName;
        break;
    case ModifyUser:
        name = UserChange::oldUserName;
        break;
    case ModifyGroup:
        name = UserGroupChange::oldGroupName;
        break;
    case ModifyPassword:
        name = PasswordChange::userName;
        break;
    default:
        break;
    }
    // The body has not been checked at this point, so a short one gives an empty string.
    return name.end() <= copy.size() ? QString::fromUtf8(nameOf(r, name)) : QString();
}

int UserAccounts::apply(int operation, const QByteArray& body)
{
    int result = kBadBody;
    switch (operation) {
    case AddUser:
        result = addUser(body);
        break;
    case AddGroup:
        result = addGroup(body);
        break;
    case ModifyUser:
        result = modifyUser(body);
        break;
    case ModifyGroup:
        result = modifyGroup(body);
        break;
    case ModifyPassword:
        result = modifyPassword(body);
        break;
    case DeleteUser:
        result = deleteUser(body);
        break;
    case DeleteGroup:
        result = deleteGroup(body);
        break;
    default:
        break;
    }
    // A handler that fails has changed nothing, so there is nothing to write.
    if (result == kOk)
        save();
    return result;
}

int UserAccounts::addUser(const QByteArray& body)
{
    if (body.size() < UserAccount::size)
        return kBadBody;
    QByteArray copy = body;
    const RecordView r(copy.data(), size_t(copy.size()));
    User u;
    u.name = nameOf(r, UserAccount::userName);
    if (!acceptableName(u.name))
        return NameRefused;
    if (userIndex(u.name) >= 0)
        return UserExists;
    u.group = nameOf(r, UserAccount::groupName);
    // The group must exist already, because users refer to groups by name and deleteGroup() relies
    // on that link.
    if (groupIndex(u.group) < 0 || m_users.size() >= UserTable::maxUsers)
        return kFailed;
    u.memo = nameOf(r, UserAccount::memo);
    u.rights = rightsOf(r, 0, userRightCount(r, 0), &UserAccount::right);
    // The record's reserved value is not taken over, so a client cannot create a reserved account
    // this way.
    u.sharable = quint8(r.integer(UserAccount::sharable));
    // The name is set by now, as seal() needs it to drop a key cached under that name.
    seal(u, nameOf(r, UserAccount::password));
    // The copy held the password in plain form, so it is overwritten before it is released.
    copy.fill('\0');
    m_users << u;
    return kOk;
}

// Checks run from the name to duplicates to free places, and the first that fails decides the code
// the client gets. Rights are taken as sent, without comparing them with m_rights.
int UserAccounts::addGroup(const QByteArray& body)
{
    if (body.size() < UserGroup::size)
        return kBadBody;
    const RecordView r(const_cast<char*>(body.constData()), size_t(body.size()));
    Group g;
    g.name = nameOf(r, UserGroup::groupName);
    if (!acceptableName(g.name))
        return NameRefused;
    if (groupIndex(g.name) >= 0)
        return GroupExists;
    if (m_groups.size() >= UserTable::maxGroups)
        return kFailed;
    g.memo = nameOf(r, UserGroup::memo);
    g.rights = rightsOf(r, 0, groupRightCount(r, 0), &UserGroup::right);
    m_groups << g;
    return kOk;
}

int UserAccounts::modifyUser(const QByteArray& body)
{
    // The client passes the first 4232 bytes of the 4264-byte change: name,
    // memo, group and rights; the stored password, reserved and sharable stay.
    if (body.size() < UserChange::sent)
        return kBadBody;
    const RecordView r(const_cast<char*>(body.constData()), size_t(body.size()));
    const int i = userIndex(nameOf(r, UserChange::oldUserName));
    if (i < 0)
        return UserMissing;
    // Tested before the new name is looked at, so a reserved user gives UserReserved even when
    // that name would be refused too.
    if (m_users[i].reserved)
        return UserReserved;
    const int32_t base = UserChange::user;
    const QByteArray name = nameOf(r, base + UserAccount::userName);
    if (!acceptableName(name))
        return NameRefused;
    const int other = userIndex(name);
    // Finding the user itself is fine: saving user 2 under its unchanged name gives other = 2 = i,
    // while a match at another index is a clash.
    if (other >= 0 && other != i)
        return UserExists;
    const QByteArray group = nameOf(r, base + UserAccount::groupName);
    if (groupIndex(group) < 0)
        return kFailed;
    User& u = m_users[i];
    // Login keys are cached by name and also derived from it, so a renamed user needs a new one.
    // The sealed password stays valid, because its stream depends on the salt and the secret but
    // not on the name.
    if (u.name != name) {
        m_keys.remove(u.name);
        u.name = name;
    }
    u.memo = nameOf(r, base + UserAccount::memo);
    u.group = group;
    // Rights belong to the user and are replaced as sent; moving to another group does not bring
    // that group's rights along.
    u.rights = rightsOf(r, base, userRightCount(r, base), &UserAccount::right);
    return kOk;
}

int UserAccounts::modifyGroup(const QByteArray& body)
{
    if (body.size() < UserGroupChange::size)
        return kBadBody;
    const RecordView r(const_cast<char*>(body.constData()), size_t(body.size()));
    const int i = groupIndex(nameOf(r, UserGroupChange::oldGroupName));
    if (i < 0)
        return GroupMissing;
    const int32_t base = UserGroupChange::group;
    const QByteArray name = nameOf(r, base + UserGroup::groupName);
    if (!acceptableName(name))
        return NameRefused;
    const int other = groupIndex(name);
    if (other >= 0 && other != i)
        return GroupExists;
    Group& g = m_groups[i];
    // Members point to their group by name, so they are moved while g.name still holds the old
    // one; after the assignment below they could not be found. Their own rights stay as they are,
    // even when the group's change.
    for (User& u : m_users) {
        if (u.group == g.name)
            u.group = name;
    }
    g.name = name;
    g.memo = nameOf(r, base + UserGroup::memo);
    g.rights = rightsOf(r, base, groupRightCount(r, base), &UserGroup::right);
    return kOk;
}

int UserAccounts::modifyPassword(const QByteArray& body)
{
    if (body.size() < PasswordChange::size)
        return kBadBody;
    const RecordView r(const_cast<char*>(body.constData()), size_t(body.size()));
    const int i = userIndex(nameOf(r, PasswordChange::userName));
    if (i < 0)
        return UserMissing;
    // The old password is cut in the same way as the stored one was, so a long one that was
    // shortened when it was set still matches.
    if (unseal(m_users[i]) != nameOf(r, PasswordChange::oldPassword))
        return PasswordWrong;
    // Works for reserved users as well. seal() also drops the cached key, so the next loginKey()
    // derives from the new password.
    seal(m_users[i], nameOf(r, PasswordChange::newPassword));
    return kOk;
}

int UserAccounts::deleteUser(const QByteArray& body)
{
    if (body.size() < UserAccount::size)
        return kBadBody;
    const RecordView r(const_cast<char*>(body.constData()), size_t(body.size()));
    const int i = userIndex(nameOf(r, UserAccount::userName));
    if (i < 0)
        return UserMissing;
    if (m_users[i].reserved)
        return UserReserved;
    // Must come before the removal, after which index i is another user or past the end.
    m_keys.remove(m_users[i].name);
    m_users.removeAt(i);
    return kOk;
}

int UserAccounts::deleteGroup(const QByteArray& body)
{
    if (body.size() < UserGroup::size)
        return kBadBody;
    const RecordView r(const_cast<char*>(body.constData()), size_t(body.size()));
    const int i = groupIndex(nameOf(r, UserGroup::groupName));
    if (i < 0)
        return GroupMissing;
    // A group with members cannot go, or their group name would point to nothing and modifyUser()
    // would refuse them until they were given another group.
    for (const User& u : m_users) {
        if (u.group == m_groups[i].name)
            return GroupInUse;
    }
    m_groups.removeAt(i);
    return kOk;
}

// Returns 32 bytes derived with 10000 rounds, which is slow enough to be worth caching; for
// "admin" the salt is "telvo-device:admin". An unknown user gets an empty array, which callers
// have to tell from a key. Though const, this writes to m_keys.
QByteArray UserAccounts::loginKey(const QString& user) const
{
    const QByteArray name = user.toUtf8();
    const int i = userIndex(name);
    if (i < 0)
        return QByteArray();
    auto it = m_keys.constFind(name);
    if (it != m_keys.constEnd())
        return *it;
    // The same derivation as the library's (see PROTOCOL.md).
    const QByteArray key =
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, unseal(m_users[i]),
                                           QByteArray("telvo-device:") + name, 10000, 32);
    m_keys.insert(name, key);
    return key;
}

// An unknown user and a wrong password both give false, so the caller cannot tell them apart.
bool UserAccounts::checkPassword(const QString& user, const QString& password) const
{
    const int i = userIndex(user.toUtf8());
    return i >= 0 && unseal(m_users[i]) == password.toUtf8();
}

// Sets the password without asking for the old one, and creates the user if there is none. A new
// user gets the full list of rights and the first group, which is "admin" in the default accounts;
// an existing one keeps its group and rights.
void UserAccounts::setPassword(const QString& user, const QString& password)
{
    const QByteArray name = QByteArray::fromStdString(cutName(user.toUtf8().toStdString()));
    int i = userIndex(name);
    if (i < 0) {
        User u;
        u.name = name;
        u.group = m_groups.isEmpty() ? QByteArray("admin") : m_groups.first().name;
        u.rights = m_rights;
        m_users << u;
        i = m_users.size() - 1;
    }
    seal(m_users[i], password.toUtf8());
    save();
}

// Leaves out the salt and the sealed password; save() adds them. The users come in the order of
// m_users, which save() relies on to match them by index.
QJsonObject UserAccounts::toJson() const
{
    QJsonArray groups;
    for (const Group& g : m_groups)
        groups.append(QJsonObject{{"name", QString::fromUtf8(g.name)},
                                  {"memo", QString::fromUtf8(g.memo)},
                                  {"rights", toArray(g.rights)}});
    QJsonArray users;
    for (const User& u : m_users)
        users.append(QJsonObject{{"name", QString::fromUtf8(u.name)},
                                 {"memo", QString::fromUtf8(u.memo)},
                                 {"group", QString::fromUtf8(u.group)},
                                 {"rights", toArray(u.rights)},
                                 {"reserved", u.reserved},
                                 {"sharable", u.sharable}});
    return QJsonObject{{"rights", toArray(m_rights)}, {"groups", groups}, {"users", users}};
}

// Each way to fail comes before the first change to the lists. That matters because makeDefaults()
// runs next and appends to them, and would otherwise add to half-loaded accounts.
bool UserAccounts::load()
{
    if (m_folder.isEmpty())
        return false;
    QFile f(m_folder + QStringLiteral("/accounts.json"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    if (o.isEmpty())
        return false;
    m_rights = fromArray(o.value("rights").toArray(), UserTable::maxRights);
    for (const QJsonValue& v : o.value("groups").toArray()) {
        const QJsonObject g = v.toObject();
        // Groups and users beyond the places in the client's table are dropped, so what is loaded
        // can be shown in full.
        if (m_groups.size() < UserTable::maxGroups)
            m_groups << Group{g.value("name").toString().toUtf8(),
                              g.value("memo").toString().toUtf8(),
                              fromArray(g.value("rights").toArray(), UserGroup::maxRights)};
    }
    for (const QJsonValue& v : o.value("users").toArray()) {
        const QJsonObject j = v.toObject();
        if (m_users.size() >= UserTable::maxUsers)
            break;
        User u;
        u.name = j.value("name").toString().toUtf8();
        u.memo = j.value("memo").toString().toUtf8();
        u.group = j.value("group").toString().toUtf8();
        u.rights = fromArray(j.value("rights").toArray(), UserAccount::maxRights);
        u.reserved = quint8(j.value("reserved").toInt());
        u.sharable = quint8(j.value("sharable").toInt());
        // Salt and sealed password are raw bytes that need not be valid text, so the file holds
        // them as Base64.
        u.salt = QByteArray::fromBase64(j.value("salt").toString().toLatin1());
        u.sealed = QByteArray::fromBase64(j.value("sealed").toString().toLatin1());
        m_users << u;
    }
    return true;
}

void UserAccounts::save() const
{
    if (m_folder.isEmpty())
        return;
    QJsonObject o = toJson();
    QJsonArray users = o.value("users").toArray();
    for (int i = 0; i < users.size(); ++i) {
        QJsonObject u = users[i].toObject();
        u["salt"] = QString::fromLatin1(m_users[i].salt.toBase64());
        u["sealed"] = QString::fromLatin1(m_users[i].sealed.toBase64());
        // `u` is a copy of the entry, so it has to be put back, as the array has to be put back
        // into `o` below.
        users[i] = u;
    }
    o["users"] = users;
    QDir().mkpath(m_folder);
    // The old accounts stay in place until commit(), so a write that breaks off does not lose
    // them.
    QSaveFile out(m_folder + QStringLiteral("/accounts.json"));
    if (out.open(QIODevice::WriteOnly)) {
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        out.write(QJsonDocument(o).toJson());
        out.commit();
    }
}

} // namespace devsim
