/*
 * Keeps the accounts in SQLite, checks passwords, and tells who is logged in and what that user
 * may do. m_mutex guards both the database and m_loggedIn: the public methods lock it, while idOf,
 * fillById, lookalikeOf, adminLoggedIn and removesLastAdministrator expect it held and must not
 * lock it again. open has to succeed before the other methods are of use. Once the store is open,
 * password hashing runs outside the lock, so addUser and editUser check the administrator before
 * it and again after it.
 */
#include "UserStore.h"

#include "Crypto.h"
#include "InputChecks.h"
#include "Text.h"
#include "UserNames.h"

#include <cstring>

namespace telvo {

namespace {

// One byte is left for the terminator, so copyText in fillById never has to cut a name that passed
// validName.
constexpr size_t kNameMax = sizeof(Telvo_UserInfo::userName) - 1;

// A user name also names the user's folder of the program and is read by people: 1 to
// 31 characters, at most kNameMax bytes of UTF-8, no path separator, no control, format,
// direction or other invisible character, no space at either end, not "." or "..", and
// no leading dot.
bool validName(const std::string& name)
{
    if (!isValidUserName(name, kNameMax) || name[0] == '.' || hasHiddenCharacter(name))
        return false;
    size_t characters = 0;
    for (unsigned char ch : name) {
        // Counts only bytes that begin a character: "é" is C3 A9, and just C3 counts. The limit of
        // 31 is therefore in code points, while kNameMax limits the bytes.
        if ((ch & 0xC0) != 0x80)
            ++characters;
    }
    return characters <= 31;
}

} // namespace

// Each call draws a new 16-byte salt, so the same password gives a different hash for each user.
// The iteration count is stored beside the hash and verify uses the stored one, so kIterations can
// change without locking out existing users.
UserStore::Hash UserStore::hashPassword(const std::string& password)
{
    Hash h;
    h.salt.resize(16);
    crypto::randomBytes(h.salt.data(), h.salt.size());
    h.iterations = kIterations;
    crypto::Digest d{};
    crypto::pbkdf2Sha256(password, h.salt, h.iterations, d);
    h.hash.assign(d.begin(), d.end());
    return h;
}

bool UserStore::verify(const std::string& password, const Hash& h)
{
    crypto::Digest d{};
    // The size must match first, because the comparison below reads d.size() bytes from h.hash. A
    // default Hash, with no bytes and 0 iterations, matches no password.
    if (h.hash.size() != d.size() || h.iterations == 0 ||
        !crypto::pbkdf2Sha256(password, h.salt, h.iterations, d))
        return false;
    return crypto::equalConstantTime(d.data(), h.hash.data(), d.size());
}

bool UserStore::open(const std::string& path, const std::string& initialAdminPassword)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_db.open(path))
        return false;
    // AUTOINCREMENT keeps SQLite from giving a removed user's id to a new user, so an id that a
    // caller still holds cannot come to mean somebody else. UNIQUE catches only identical names;
    // lookalikeOf handles those that merely resemble each other.
    const bool schema =
        m_db.exec("CREATE TABLE IF NOT EXISTS users ("
                  " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                  " name TEXT NOT NULL UNIQUE,"
                  " kind INTEGER NOT NULL,"
                  " rights INTEGER NOT NULL,"
                  " salt BLOB NOT NULL, hash BLOB NOT NULL, iterations INTEGER NOT NULL)") &&
        m_db.exec("CREATE TABLE IF NOT EXISTS user_devices ("
                  " user_id INTEGER NOT NULL, device_id INTEGER NOT NULL,"
                  " PRIMARY KEY (user_id, device_id))");
    if (!schema)
        return false;
    SqliteStatement count(m_db.handle(), "SELECT COUNT(*) FROM users");
    // Only an empty table gets the administrator. On later runs initialAdminPassword is ignored,
    // even if it differs from the stored one.
    if (count.step() && count.int64(0) == 0) {
        const Hash h = hashPassword(initialAdminPassword);
        SqliteStatement ins(m_db.handle(),
                            "INSERT INTO users (name, kind, rights, salt, hash, iterations)"
                            " VALUES (?, ?, ?, ?, ?, ?)");
        ins.bind(1, std::string("admin"))
            .bind(2, int64_t(kAdminKind))
            .bind(3, int64_t(kAllRights))
            .bind(4, h.salt.data(), h.salt.size())
            .bind(5, h.hash.data(), h.hash.size())
            .bind(6, int64_t(h.iterations));
        return ins.run();
    }
    // Reached when users exist, but also when the count could not be read; failed() separates the
    // two.
    return !count.failed();
}

// Compares the name with every other user in turn, since SQL cannot judge likeness. An identical
// name matches too, so this also finds names already taken. Ids start at 1, so an exceptId of 0
// leaves nobody out.
std::string UserStore::lookalikeOf(const std::string& name, int64_t exceptId)
{
    SqliteStatement q(m_db.handle(), "SELECT name FROM users WHERE id != ? ORDER BY id");
    q.bind(1, exceptId);
    while (q.step()) {
        const std::string other = q.text(0);
        if (namesLookAlike(name, other))
            return other;
    }
    return std::string();
}

// The answer holds only until the lock is released, as another caller may take the name right
// after. addUser therefore repeats both checks itself.
int UserStore::checkName(const std::string& name, std::string* resembled)
{
    if (resembled)
        resembled->clear();
    if (!validName(name))
        return TELVO_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string other = lookalikeOf(name, 0);
    if (other.empty())
        return TELVO_OK;
    if (resembled)
        *resembled = other;
    return TELVO_ERR_INVALID_PARAM;
}

// Returns 0 for an unknown name, which no real id can be. The match is exact, including case.
int64_t UserStore::idOf(const std::string& name)
{
    SqliteStatement q(m_db.handle(), "SELECT id FROM users WHERE name = ?");
    q.bind(1, name);
    return q.step() ? q.int64(0) : 0;
}

bool UserStore::fillById(int64_t id, Telvo_UserInfo* out)
{
    SqliteStatement q(m_db.handle(), "SELECT id, name, kind, rights FROM users WHERE id = ?");
    q.bind(1, id);
    // out is written only once the row is found, so a failed lookup leaves the caller's record as
    // it was.
    if (!q.step())
        return false;
    std::memset(out, 0, sizeof(*out));
    out->userId = static_cast<int32_t>(q.int64(0));
    copyText(out->userName, q.text(1));
    out->userKind = static_cast<int32_t>(q.int64(2));
    out->rightMask = static_cast<int32_t>(q.int64(3));
    return true;
}

int UserStore::login(const std::string& name, const std::string& password, int mode)
{
    Hash h;
    int64_t id = 0;
    {
        // The lock covers just the copying of the stored hash; id stays 0 if no row has the name.
        std::lock_guard<std::mutex> lock(m_mutex);
        SqliteStatement q(m_db.handle(),
                          "SELECT id, salt, hash, iterations FROM users WHERE name = ?");
        q.bind(1, name);
        if (q.step()) {
            id = q.int64(0);
            h.salt = q.blob(1);
            h.hash = q.blob(2);
            h.iterations = static_cast<unsigned>(q.int64(3));
        }
    }
    if (id == 0) {
        // Spend the same time as a real check, so a wrong name cannot be told
        // from a wrong password by the answer's delay.
        const Hash dummy{std::vector<uint8_t>(16, 0), std::vector<uint8_t>(32, 0), kIterations};
        // The dummy has a hash of full length and a real iteration count, so verify gets past its
        // early exits and runs the whole derivation. The result does not matter.
        verify(password, dummy);
        return TELVO_ERR_USER_NOT_EXIST;
    }
    // The slow derivation runs outside the lock: other users of the store
    // are not held up by a login.
    if (!verify(password, h))
        return TELVO_ERR_INVALID_PASSWORD;
    // Any mode other than 1 replaces the user logged in before. A failed attempt has already
    // returned, so it leaves the earlier login in place.
    if (mode != 1) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_loggedIn = id;
    }
    return TELVO_OK;
}

int UserStore::loggedInUser(Telvo_UserInfo* out)
{
    if (!out)
        return TELVO_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loggedIn != 0 && fillById(m_loggedIn, out) ? TELVO_OK : TELVO_ERR_FAILED;
}

int UserStore::firstUser(Telvo_UserInfo* out)
{
    if (!out)
        return TELVO_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    SqliteStatement q(m_db.handle(), "SELECT id FROM users ORDER BY id LIMIT 1");
    return q.step() && fillById(q.int64(0), out) ? TELVO_OK : TELVO_ERR_FAILED;
}

// Steps through the users by id, starting from the record firstUser filled; only userId is read
// from inOut. With ids 1, 3 and 4, a caller at 3 gets 4 even if user 3 has just been removed.
// After the last user it returns TELVO_ERR_FAILED and inOut keeps that user.
int UserStore::nextUser(Telvo_UserInfo* inOut)
{
    if (!inOut)
        return TELVO_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    SqliteStatement q(m_db.handle(), "SELECT id FROM users WHERE id > ? ORDER BY id LIMIT 1");
    q.bind(1, int64_t(inOut->userId));
    return q.step() && fillById(q.int64(0), inOut) ? TELVO_OK : TELVO_ERR_FAILED;
}

// Goes by the account's kind, not its rights: an added user holding every right still does not
// pass. The kind is read from the table on each call.
bool UserStore::adminLoggedIn()
{
    if (m_loggedIn == 0)
        return false;
    SqliteStatement q(m_db.handle(), "SELECT kind FROM users WHERE id = ?");
    q.bind(1, m_loggedIn);
    return q.step() && q.int64(0) == kAdminKind;
}

int UserStore::addUser(const std::string& name, const std::string& password, int rightMask)
{
    if (!validName(name))
        return TELVO_ERR_INVALID_PARAM;
    {
        // Checked before the slow hash, so a refused caller costs nothing.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!adminLoggedIn())
            return TELVO_ERR_PERMISSION_DENIED;
    }
    const Hash h = hashPassword(password);
    std::lock_guard<std::mutex> lock(m_mutex);
    // The lock was free during the hashing, so another user may have logged in since the first
    // check.
    if (!adminLoggedIn())
        return TELVO_ERR_PERMISSION_DENIED;
    // Runs under the same lock as the insert, so two callers adding similar names at once cannot
    // both get through.
    if (!lookalikeOf(name, 0).empty())
        return TELVO_ERR_INVALID_PARAM;
    SqliteStatement ins(m_db.handle(),
                        "INSERT INTO users (name, kind, rights, salt, hash, iterations)"
                        " VALUES (?, ?, ?, ?, ?, ?)");
    ins.bind(1, name)
        .bind(2, int64_t(kAddedKind))
        .bind(3, int64_t(rightMask))
        .bind(4, h.salt.data(), h.salt.size())
        .bind(5, h.hash.data(), h.hash.size())
        .bind(6, int64_t(h.iterations));
    if (!ins.run())
        return TELVO_ERR_FAILED;
    // Success returns the new user's id, not TELVO_OK.
    return static_cast<int>(m_db.lastInsertId());
}

// An empty newName keeps the name and a null password keeps the password, but rightMask is written
// on every edit. A password that is empty but not null is hashed and becomes the new one.
int UserStore::editUser(const std::string& name, const std::string& newName, const char* password,
                        int rightMask)
{
    const std::string target = newName.empty() ? name : newName;
    // A name from before the rules tightened stays editable as it is.
    if (target != name && !validName(target))
        return TELVO_ERR_INVALID_PARAM;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!adminLoggedIn())
            return TELVO_ERR_PERMISSION_DENIED;
    }
    Hash h;
    if (password)
        h = hashPassword(password);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!adminLoggedIn())
        return TELVO_ERR_PERMISSION_DENIED;
    const int64_t id = idOf(name);
    if (id == 0)
        return TELVO_ERR_USER_NOT_EXIST;
    // The user's own row is left out of the search, so "anna" can be renamed to "Anna".
    if (target != name && !lookalikeOf(target, id).empty())
        return TELVO_ERR_INVALID_PARAM;
    if (removesLastAdministrator(id, rightMask))
        return TELVO_ERR_INVALID_PARAM;
    // The name, the rights and the password change together: if the password update fails, the
    // rollback also restores the old name and rights. The refusals all come before this point, so
    // none of them leaves a transaction open.
    m_db.exec("BEGIN");
    SqliteStatement upd(m_db.handle(), "UPDATE users SET name = ?, rights = ? WHERE id = ?");
    upd.bind(1, target).bind(2, int64_t(rightMask)).bind(3, id);
    bool ok = upd.run();
    if (ok && password) {
        SqliteStatement pw(m_db.handle(),
                           "UPDATE users SET salt = ?, hash = ?, iterations = ? WHERE id = ?");
        pw.bind(1, h.salt.data(), h.salt.size())
            .bind(2, h.hash.data(), h.hash.size())
            .bind(3, int64_t(h.iterations))
            .bind(4, id);
        ok = pw.run();
    }
    m_db.exec(ok ? "COMMIT" : "ROLLBACK");
    return ok ? TELVO_OK : TELVO_ERR_FAILED;
}

// An administrator here is anyone holding every right, whatever the account's kind. If
// TELVO_RIGHT_COUNT were 3, kAllRights would be 7: newRights 5 gives 5 & 7 = 5, so the edit takes
// a right away. It is then refused only if the user holds all of 7 now and nobody else does.
bool UserStore::removesLastAdministrator(int64_t editedId, int newRights)
{
    if ((newRights & kAllRights) == kAllRights)
        return false;
    SqliteStatement self(m_db.handle(), "SELECT rights FROM users WHERE id = ?");
    self.bind(1, editedId);
    if (!self.step() || (self.int64(0) & kAllRights) != kAllRights)
        return false; // not an administrator now
    SqliteStatement others(m_db.handle(),
                           "SELECT COUNT(*) FROM users WHERE id != ? AND (rights & ?) = ?");
    others.bind(1, editedId).bind(2, int64_t(kAllRights)).bind(3, int64_t(kAllRights));
    return others.step() && others.int64(0) == 0;
}

int UserStore::removeUser(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!adminLoggedIn())
        return TELVO_ERR_PERMISSION_DENIED;
    SqliteStatement q(m_db.handle(), "SELECT id, kind FROM users WHERE name = ?");
    q.bind(1, name);
    if (!q.step())
        return TELVO_ERR_FAILED;
    const int64_t id = q.int64(0);
    // The administrator account cannot be removed: without it nobody could
    // manage the accounts any more.
    if (q.int64(1) == kAdminKind)
        return TELVO_ERR_FAILED;
    SqliteStatement del(m_db.handle(), "DELETE FROM users WHERE id = ?");
    del.bind(1, id);
    // user_devices has no foreign key to users, so its rows do not go with the user and are
    // deleted here.
    SqliteStatement delDevices(m_db.handle(), "DELETE FROM user_devices WHERE user_id = ?");
    delDevices.bind(1, id);
    if (!del.run() || !delDevices.run())
        return TELVO_ERR_FAILED;
    if (m_loggedIn == id)
        m_loggedIn = 0;
    return TELVO_OK;
}

int UserStore::userByName(const std::string& name, Telvo_UserInfo* out)
{
    if (!out)
        return TELVO_ERR_INVALID_PARAM;
    // One lock covers both lookups, so the user cannot be removed between finding the id and
    // reading the row.
    std::lock_guard<std::mutex> lock(m_mutex);
    const int64_t id = idOf(name);
    return id != 0 && fillById(id, out) ? TELVO_OK : TELVO_ERR_USER_NOT_EXIST;
}

int UserStore::userExists(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return idOf(name) != 0 ? 1 : 0;
}

int UserStore::loggedInHasRight(int right)
{
    // Keeps the shift below within the bits that kAllRights covers.
    if (right < 0 || right >= TELVO_RIGHT_COUNT)
        return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_loggedIn == 0)
        return 0;
    SqliteStatement q(m_db.handle(), "SELECT rights FROM users WHERE id = ?");
    q.bind(1, m_loggedIn);
    // Right 3 tests bit 8: a mask of 10 gives 10 & 8 = 8 and so 1, while right 2 gives 10 & 4 = 0.
    // The mask comes from the table each time, so an edit of the rights counts at once, without a
    // new login.
    return q.step() && (q.int64(0) & (int64_t(1) << right)) ? 1 : 0;
}

int UserStore::assignDevice(const std::string& name, long device, bool assign)
{
    if (device <= 0)
        return TELVO_ERR_DEVICE_NOT_EXIST;
    std::lock_guard<std::mutex> lock(m_mutex);
    const int64_t id = idOf(name);
    if (id == 0)
        return TELVO_ERR_USER_NOT_EXIST;
    // Both statements take the user and the device in the same order, so one bind serves either.
    // Repeating a call does no harm: the primary key makes a second insert a no-op, and deleting
    // an absent pair is no error in SQLite.
    SqliteStatement q(m_db.handle(),
                      assign
                          ? "INSERT OR IGNORE INTO user_devices (user_id, device_id) VALUES (?, ?)"
                          : "DELETE FROM user_devices WHERE user_id = ? AND device_id = ?");
    q.bind(1, id).bind(2, int64_t(device));
    return q.run() ? TELVO_OK : TELVO_ERR_FAILED;
}

} // namespace telvo
