/*
 * Keeps the device list in memory in window order and mirrors it in an SQLite table: a device's
 * index in m_devices is its window and the position written for it. open loads the table; after
 * that, lookups are answered from memory, while changes to devices and their order are also
 * written to the table. The connection state lives in memory alone. Public methods lock m_mutex
 * and then use helpers such as indexOf, indexOfKey, persist and persistPositions, which expect it
 * held. The mutex is not recursive, so one locking method must not call another. Ids stay with a
 * device, while windows shift.
 */
#include "DeviceRegistry.h"

#include "InputChecks.h"
#include "Text.h"
#include "telvo/wire/WireMessages.h"

#include <cstring>

namespace telvo {

namespace {

// True when the text holds nothing but zeros and separators, as "00-00-00" does. An empty text
// passes too, which is harmless in parse: it clears a MAC that is already empty.
bool isZeroMac(const std::string& mac)
{
    for (char c : mac) {
        if (c != '0' && c != ':' && c != '-')
            return false;
    }
    return true;
}

// A device's name as the list keeps it: one line, cut to the record's field.
std::string storedName(const std::string& name)
{
    // The cut leaves one byte for the terminating zero and goes through utf8Prefix so that it does
    // not split a UTF-8 character.
    const std::string plain = plainDeviceName(name);
    return plain.substr(0, utf8Prefix(plain, sizeof(Telvo_DeviceInfoRecord::name) - 1));
}

} // namespace

// Splits a key into either an address with a port or a serial number with an optional MAC.
// "SN1_AA" gives serial SN1 and MAC AA, and "SN1" gives a serial alone. An IPv4 host sets
// isAddress and leaves the serial empty. Text that fits neither form becomes the serial as a
// whole, so parsing never fails.
DeviceKey DeviceKey::parse(const std::string& key)
{
    DeviceKey k;
    const size_t colon = key.rfind(':');
    std::string host = key;
    int port = TELVO_DEFAULT_PORT;
    // A key with an underscore may have colons inside its MAC, so a colon counts as a port
    // separator only without one.
    if (colon != std::string::npos && key.find('_') == std::string::npos) {
        host = key.substr(0, colon);
        char* end = nullptr;
        const long p = std::strtol(key.c_str() + colon + 1, &end, 10);
        // The port must be a number from 1 to 65535 that reaches the end of the key. Otherwise the
        // whole key is taken as the host again and the default port stays.
        if (*end == '\0' && p > 0 && p < 65536)
            port = static_cast<int>(p);
        else
            host = key;
    }
    if (isIpv4Address(host)) {
        k.isAddress = true;
        k.ip = host;
        k.port = port;
        return k;
    }
    const size_t us = key.find('_');
    if (us == std::string::npos) {
        k.serial = key;
    } else {
        k.serial = key.substr(0, us);
        k.mac = key.substr(us + 1);
        // An all-zero MAC says nothing about the device. Cleared, the key counts as a cloud ID and
        // indexOfKey may match it by serial alone.
        if (isZeroMac(k.mac))
            k.mac.clear();
    }
    return k;
}

// Creates the table if needed and replaces the list in memory with the stored rows. The order by
// position, then id, restores the windows. Returns false when the database, the query or the
// rewriting of the positions fails.
bool DeviceRegistry::open(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_db.open(path))
        return false;
    if (!m_db.exec("CREATE TABLE IF NOT EXISTS devices ("
                   " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                   " position INTEGER NOT NULL, key TEXT NOT NULL UNIQUE, name TEXT NOT NULL,"
                   " user TEXT NOT NULL, login_key BLOB NOT NULL, add_kind INTEGER NOT NULL,"
                   " ip TEXT NOT NULL, port INTEGER NOT NULL, http_port INTEGER NOT NULL,"
                   " serial TEXT NOT NULL, mac TEXT NOT NULL, device_kind INTEGER NOT NULL,"
                   " local_channels INTEGER NOT NULL, ip_channels INTEGER NOT NULL,"
                   " alarm_inputs INTEGER NOT NULL, alarm_outputs INTEGER NOT NULL)"))
        return false;
    SqliteStatement q(m_db.handle(),
                      "SELECT id, key, name, user, login_key, add_kind, ip, port, http_port,"
                      " serial, mac, device_kind, local_channels, ip_channels, alarm_inputs,"
                      " alarm_outputs FROM devices ORDER BY position, id");
    m_devices.clear();
    while (q.step()) {
        DeviceEntry d;
        d.id = static_cast<long>(q.int64(0));
        d.key = q.text(1);
        d.name = q.text(2);
        d.user = q.text(3);
        const std::vector<uint8_t> k = q.blob(4);
        // A stored login key of another length is not copied, since it would not fit the
        // fixed-size field; the entry then keeps its initial key.
        if (k.size() == d.loginKey.size())
            std::copy(k.begin(), k.end(), d.loginKey.begin());
        d.addKind = static_cast<int>(q.int64(5));
        d.ip = q.text(6);
        d.port = static_cast<int>(q.int64(7));
        d.httpPort = static_cast<int>(q.int64(8));
        d.serial = q.text(9);
        d.mac = q.text(10);
        d.deviceKind = static_cast<int>(q.int64(11));
        d.localChannels = static_cast<int>(q.int64(12));
        d.ipChannels = static_cast<int>(q.int64(13));
        d.alarmInputs = static_cast<int>(q.int64(14));
        d.alarmOutputs = static_cast<int>(q.int64(15));
        // Rows past the limit stay in the table but are not listed.
        if (m_devices.size() < TELVO_MAX_DEVICES)
            m_devices.push_back(d);
    }
    // Rewriting the positions closes gaps: stored positions 0, 2, 5 become 0, 1, 2, matching the
    // windows just built.
    return !q.failed() && persistPositions();
}

// Writes the whole row of one device. The caller holds m_mutex and passes the device's window as
// position. A row with the same id is replaced, so this serves both adding and updating.
bool DeviceRegistry::persist(const DeviceEntry& d, int position)
{
    SqliteStatement q(m_db.handle(),
                      "INSERT OR REPLACE INTO devices (id, position, key, name, user, login_key,"
                      " add_kind, ip, port, http_port, serial, mac, device_kind, local_channels,"
                      " ip_channels, alarm_inputs, alarm_outputs)"
                      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // A new device has no id yet. Its first parameter stays unbound, which SQLite reads as NULL,
    // and the table assigns the next id.
    if (d.id > 0)
        q.bind(1, int64_t(d.id));
    q.bind(2, int64_t(position))
        .bind(3, d.key)
        .bind(4, d.name)
        .bind(5, d.user)
        .bind(6, d.loginKey.data(), d.loginKey.size())
        .bind(7, int64_t(d.addKind))
        .bind(8, d.ip)
        .bind(9, int64_t(d.port))
        .bind(10, int64_t(d.httpPort))
        .bind(11, d.serial)
        .bind(12, d.mac)
        .bind(13, int64_t(d.deviceKind))
        .bind(14, int64_t(d.localChannels))
        .bind(15, int64_t(d.ipChannels))
        .bind(16, int64_t(d.alarmInputs))
        .bind(17, int64_t(d.alarmOutputs));
    return q.run();
}

// Stores each device's current index as its position, in one transaction: either the new order is
// stored as a whole or the rollback leaves the old one. Needs m_mutex held and changes nothing in
// memory.
bool DeviceRegistry::persistPositions()
{
    m_db.exec("BEGIN");
    bool ok = true;
    for (size_t i = 0; i < m_devices.size() && ok; ++i) {
        SqliteStatement q(m_db.handle(), "UPDATE devices SET position = ? WHERE id = ?");
        q.bind(1, int64_t(i)).bind(2, int64_t(m_devices[i].id));
        ok = q.run();
    }
    m_db.exec(ok ? "COMMIT" : "ROLLBACK");
    return ok;
}

// Finds the current window of an id, or -1. Needs m_mutex held, and the result is valid only until
// the lock is released, since a removal or swap moves devices.
int DeviceRegistry::indexOf(long id) const
{
    for (size_t i = 0; i < m_devices.size(); ++i) {
        if (m_devices[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

// Looks for the exact key first, so a precise match wins over a looser one by serial. With "SN1"
// listed, "SN1_AA" finds it, and the other way round, but "SN1_AA" does not find "SN1_BB". Needs
// m_mutex held.
int DeviceRegistry::indexOfKey(const std::string& key) const
{
    for (size_t i = 0; i < m_devices.size(); ++i) {
        if (m_devices[i].key == key)
            return static_cast<int>(i);
    }
    // By the serial number where one of the two keys is a cloud ID (no MAC address):
    // two LAN keys of one serial but different MAC addresses stay two devices.
    const DeviceKey k = DeviceKey::parse(key);
    // Address keys match by their exact text alone, as they carry no serial to compare.
    if (k.isAddress || k.serial.empty())
        return -1;
    for (size_t i = 0; i < m_devices.size(); ++i) {
        // This compares the stored serial, which setIdentity may have filled in. A device added by
        // its address can thus be found by its serial once it has told it.
        if (equalIgnoringCase(m_devices[i].serial, k.serial) &&
            (k.mac.empty() || DeviceKey::parse(m_devices[i].key).mac.empty()))
            return static_cast<int>(i);
    }
    return -1;
}

// Appends a device as the last window and returns the new number of devices, so the new window is
// that result minus one. Errors come back as codes and leave the list unchanged. The id is
// optional.
int DeviceRegistry::add(const std::string& key, const std::string& user,
                        const std::string& password, int kind, const std::string& name, long* id)
{
    if (key.empty() || key.size() > 127)
        return TELVO_ERR_INVALID_PARAM;
    const DeviceKey k = DeviceKey::parse(key);
    DeviceEntry d;
    d.key = key;
    d.name = storedName(name);
    d.user = user.substr(0, utf8Prefix(user, sizeof(Telvo_DeviceInfoRecord::userName) - 1));
    // The login key is made from the user name as cut for storage, so both always belong together.
    // It is computed before the lock is taken, which keeps other callers from waiting for it.
    d.loginKey = crypto::deviceLoginKey(d.user, password);
    d.addKind = kind;
    d.serial = k.serial;
    d.mac = k.mac;
    d.ip = k.ip;
    d.port = k.port;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (indexOfKey(key) >= 0)
        return TELVO_ERR_INVALID_PARAM;
    if (m_devices.size() >= TELVO_MAX_DEVICES)
        return TELVO_ERR_CHANNEL_LIMIT;
    // The row is written first: a device that could not be stored never appears in the list.
    if (!persist(d, static_cast<int>(m_devices.size())))
        return TELVO_ERR_FAILED;
    // Read while the lock is still held, so no other insert of this registry can come between.
    d.id = static_cast<long>(m_db.lastInsertId());
    m_devices.push_back(d);
    if (id)
        *id = d.id;
    return static_cast<int>(m_devices.size());
}

// Changes name and login of a listed device. An empty name keeps the old one, and a null password
// keeps the stored login key. An empty but non-null password counts as a new password.
int DeviceRegistry::edit(const std::string& key, const std::string& user, const char* password,
                         const std::string& name, long* id, bool* loginChanged)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int i = indexOfKey(key);
    if (i < 0)
        return TELVO_ERR_DEVICE_NOT_EXIST;
    // The changes are made on a copy that replaces the entry only after persist succeeds, so a
    // refused or failed edit leaves the list as it was.
    DeviceEntry d = m_devices[static_cast<size_t>(i)];
    const std::string newName = storedName(name);
    // Only a rename may not take another device's name: devices added from the LAN
    // often share their factory name, and a new login must still reach them.
    if (!newName.empty() && newName != d.name) {
        for (size_t j = 0; j < m_devices.size(); ++j) {
            if (static_cast<int>(j) != i && m_devices[j].name == newName)
                return TELVO_ERR_INVALID_PARAM;
        }
        d.name = newName;
    }
    const std::string newUser =
        user.substr(0, utf8Prefix(user, sizeof(Telvo_DeviceInfoRecord::userName) - 1));
    // Only a key made from login and password is kept: a new login needs the password.
    if (!password && newUser != d.user)
        return TELVO_ERR_INVALID_PASSWORD;
    // A given password counts as a new login even if it equals the old one, because it is not
    // compared with the stored key.
    const bool newLogin = password || newUser != d.user;
    d.user = newUser;
    if (password)
        d.loginKey = crypto::deviceLoginKey(d.user, password);
    if (!persist(d, i))
        return TELVO_ERR_FAILED;
    m_devices[static_cast<size_t>(i)] = d;
    if (id)
        *id = d.id;
    if (loginChanged)
        *loginChanged = newLogin;
    return TELVO_OK;
}

// Deletes the row first and then the entry, so a failed delete keeps the device listed. Id and
// window are set on success alone, and both pointers must be valid. The window is the one the
// device had before removal.
int DeviceRegistry::removeByKey(const std::string& key, long* id, int* window)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int i = indexOfKey(key);
    if (i < 0)
        return TELVO_ERR_INVALID_PARAM;
    SqliteStatement q(m_db.handle(), "DELETE FROM devices WHERE id = ?");
    q.bind(1, int64_t(m_devices[static_cast<size_t>(i)].id));
    if (!q.run())
        return TELVO_ERR_FAILED;
    *id = m_devices[static_cast<size_t>(i)].id;
    *window = i;
    m_devices.erase(m_devices.begin() + i);
    // The devices behind it moved down one window. If this write fails, the old positions keep a
    // gap but still give the same order when loaded.
    persistPositions();
    return TELVO_OK;
}

// Returns the ids that were removed, collected before the list is cleared. An empty result means
// that nothing was listed or that the delete failed; in the latter case the list stays.
std::vector<long> DeviceRegistry::removeAll()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<long> ids;
    for (const DeviceEntry& d : m_devices)
        ids.push_back(d.id);
    if (!m_db.exec("DELETE FROM devices"))
        return {};
    m_devices.clear();
    return ids;
}

// Exchanges two windows in memory first, because persistPositions writes the order it finds there.
int DeviceRegistry::swapWindows(int a, int b)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int n = static_cast<int>(m_devices.size());
    if (a < 0 || b < 0 || a >= n || b >= n)
        return TELVO_ERR_INVALID_PARAM;
    std::swap(m_devices[static_cast<size_t>(a)], m_devices[static_cast<size_t>(b)]);
    if (persistPositions())
        return TELVO_OK;
    // A failure means no exchange to the program: the windows keep their devices.
    std::swap(m_devices[static_cast<size_t>(a)], m_devices[static_cast<size_t>(b)]);
    return TELVO_ERR_FAILED;
}

// Builds the program's record from an entry. Clearing it first leaves no old bytes behind the
// texts or in fields not set here. The login key is not passed on. The window comes from the
// caller, since the entry does not hold it.
void DeviceRegistry::fill(const DeviceEntry& d, int window, Telvo_DeviceInfoRecord* out) const
{
    std::memset(out, 0, sizeof(*out));
    out->deviceId = static_cast<int32_t>(d.id);
    out->window = window;
    copyText(out->name, d.name);
    copyText(out->ip, d.ip);
    copyText(out->userName, d.user);
    copyText(out->mac, d.mac);
    copyText(out->serial, d.serial);
    out->port = d.port;
    out->localChannels = d.localChannels;
    out->ipChannels = d.ipChannels;
    out->alarmInputs = d.alarmInputs;
    out->alarmOutputs = d.alarmOutputs;
    out->loginState = d.loginState;
    out->onlineState = d.online ? 1 : 0;
    out->deviceKind = d.deviceKind;
    out->protocolKind = d.addKind;
}

int DeviceRegistry::recordByKey(const std::string& key, Telvo_DeviceInfoRecord* out)
{
    if (!out)
        return TELVO_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    const int i = indexOfKey(key);
    if (i < 0)
        return TELVO_ERR_DEVICE_NOT_EXIST;
    fill(m_devices[static_cast<size_t>(i)], i, out);
    return TELVO_OK;
}

int DeviceRegistry::recordById(long id, Telvo_DeviceInfoRecord* out)
{
    if (!out)
        return TELVO_ERR_FAILED;
    std::lock_guard<std::mutex> lock(m_mutex);
    const int i = indexOf(id);
    if (i < 0)
        return TELVO_ERR_FAILED;
    fill(m_devices[static_cast<size_t>(i)], i, out);
    return TELVO_OK;
}

// Returns 0 for a window outside the list; 0 is free for this because the table's automatic ids
// start at 1.
long DeviceRegistry::idByWindow(int window)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (window < 0 || window >= static_cast<int>(m_devices.size()))
        return 0;
    return m_devices[static_cast<size_t>(window)].id;
}

long DeviceRegistry::idByKey(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int i = indexOfKey(key);
    return i < 0 ? 0 : m_devices[static_cast<size_t>(i)].id;
}

int DeviceRegistry::first(Telvo_DeviceInfoRecord* out)
{
    if (!out)
        return TELVO_ERR_FAILED;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_devices.empty())
        return TELVO_ERR_FAILED;
    fill(m_devices.front(), 0, out);
    return TELVO_OK;
}

// The record itself is the cursor of a walk begun with first. Its device is looked up again by id,
// so the walk goes on from the window the device has now, even after a swap. Past the last device
// it fails and leaves the record unchanged.
int DeviceRegistry::next(Telvo_DeviceInfoRecord* inOut)
{
    if (!inOut)
        return TELVO_ERR_FAILED;
    std::lock_guard<std::mutex> lock(m_mutex);
    int i = indexOf(inOut->deviceId);
    // A device removed meanwhile: go on from the window it had.
    const int nextIndex = i >= 0 ? i + 1 : inOut->window + 1;
    if (nextIndex < 0 || nextIndex >= static_cast<int>(m_devices.size()))
        return TELVO_ERR_FAILED;
    fill(m_devices[static_cast<size_t>(nextIndex)], nextIndex, inOut);
    return TELVO_OK;
}

int DeviceRegistry::count()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_devices.size());
}

int DeviceRegistry::windowOf(long id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return indexOf(id);
}

std::vector<long> DeviceRegistry::ids()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<long> out;
    for (const DeviceEntry& d : m_devices)
        out.push_back(d.id);
    return out;
}

// Returns a copy, which stays usable after the lock is released but does not follow later changes.
std::optional<DeviceEntry> DeviceRegistry::entry(long id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int i = indexOf(id);
    if (i < 0)
        return std::nullopt;
    return m_devices[static_cast<size_t>(i)];
}

// A snapshot of the windows at one moment, taken under a single lock so that its numbers agree
// with each other.
std::map<std::string, int> DeviceRegistry::windowsByKey()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::map<std::string, int> windows;
    for (size_t i = 0; i < m_devices.size(); ++i)
        windows[m_devices[i].key] = static_cast<int>(i);
    return windows;
}

// Stores a new address; an empty MAC keeps the known one. The result tells whether the row was
// written, and an unknown id gives true, as there is nothing to store.
bool DeviceRegistry::setAddress(long id, const std::string& ip, int port, const std::string& mac,
                                bool undoIfRefused)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int i = indexOf(id);
    if (i < 0)
        return true;
    DeviceEntry d = m_devices[static_cast<size_t>(i)];
    d.ip = ip;
    d.port = port;
    if (!mac.empty())
        d.mac = mac;
    const bool kept = persist(d, i);
    // When the write fails, undoIfRefused decides: set, the list keeps the old address; not set,
    // the new one is used in memory although the table still has the old one.
    if (kept || !undoIfRefused)
        m_devices[static_cast<size_t>(i)] = d;
    return kept;
}

// Takes over what the device tells about itself. Empty texts keep the known values, while the
// port, kind and counts are overwritten as they come. The key stays as it was added. The entry is
// changed in place, so the new values remain in memory even when the result is false.
bool DeviceRegistry::setIdentity(long id, const kova::wire::DeviceIdentity& identity)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int i = indexOf(id);
    if (i < 0)
        return true;
    DeviceEntry& d = m_devices[static_cast<size_t>(i)];
    // A device added by its cloud ID alone was named by that ID until it told its own
    // name.
    const bool namedBySerial =
        DeviceKey::parse(d.key).mac.empty() && equalIgnoringCase(d.name, d.serial);
    if (!identity.serial.empty())
        d.serial = identity.serial;
    if (!identity.mac.empty())
        d.mac = identity.mac;
    if ((d.name.empty() || namedBySerial) && !identity.name.empty())
        d.name = storedName(identity.name);
    d.httpPort = identity.httpPort;
    d.deviceKind = identity.deviceKind;
    d.localChannels = identity.localChannels;
    d.ipChannels = identity.ipChannels;
    d.alarmInputs = identity.alarmInputs;
    d.alarmOutputs = identity.alarmOutputs;
    return persist(d, i);
}

// Updates memory alone, so the state is not kept across a restart. Returns the device's window, or
// -1 for an id no longer listed.
int DeviceRegistry::setConnectionState(long id, int loginState, bool online)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int i = indexOf(id);
    if (i < 0)
        return -1;
    m_devices[static_cast<size_t>(i)].loginState = loginState;
    m_devices[static_cast<size_t>(i)].online = online;
    return i;
}

} // namespace telvo
