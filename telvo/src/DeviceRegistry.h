// The client's devices: their order (device i plays in window i), login
// details and what they told about themselves, persisted in SQLite; plus the
// connection state the network thread reports. Thread-safe.
#pragma once

#include "Crypto.h"
#include "Sqlite.h"
#include "telvo/TelvoClient.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kova::wire {
struct DeviceIdentity;
}

namespace telvo {

struct DeviceEntry
{
    long id = 0;
    std::string key; // as given when the device was added
    std::string name;
    std::string user;
    crypto::Digest loginKey{};
    int addKind = 0; // the LAN record's kind given when added
    std::string ip;  // empty until known
    int port = TELVO_DEFAULT_PORT;
    int httpPort = 0;
    std::string serial;
    std::string mac;
    int deviceKind = 0;
    int localChannels = 0;
    int ipChannels = 0;
    int alarmInputs = 0;
    int alarmOutputs = 0;
    // Not persisted: the connection's state.
    int loginState = TELVO_LOGIN_NONE;
    bool online = false;
};

// What a device key names: "<serial>_<MAC>", an address "a.b.c.d[:port]" or
// a bare serial (cloud ID).
struct DeviceKey
{
    std::string serial;
    std::string mac;
    std::string ip;
    int port = TELVO_DEFAULT_PORT;
    bool isAddress = false;
    static DeviceKey parse(const std::string& key);
};

class DeviceRegistry
{
public:
    bool open(const std::string& path);

    // Returns the new count or an error; *id receives the new device's id.
    int add(const std::string& key, const std::string& user, const std::string& password, int kind,
            const std::string& name, long* id);
    // *loginChanged tells whether the user or the password changed (a connection
    // made with the old ones is stale); a new name alone leaves it false.
    int edit(const std::string& key, const std::string& user, const char* password,
             const std::string& name, long* id, bool* loginChanged);
    int removeByKey(const std::string& key, long* id, int* window);
    std::vector<long> removeAll();
    int swapWindows(int a, int b);

    int recordByKey(const std::string& key, Telvo_DeviceInfoRecord* out);
    int recordById(long id, Telvo_DeviceInfoRecord* out);
    long idByWindow(int window);
    // 0 when no device has the key.
    long idByKey(const std::string& key);
    int first(Telvo_DeviceInfoRecord* out);
    int next(Telvo_DeviceInfoRecord* inOut);
    int count();
    int windowOf(long id);
    std::vector<long> ids();
    std::optional<DeviceEntry> entry(long id);
    // The devices in the list by key, with their windows now: what a recording kept by
    // key is shown and played under.
    std::map<std::string, int> windowsByKey();

    // Reports of the network thread; false when the store refused the change. A found
    // address and the identity serve this session all the same (the next start learns
    // them again); with undoIfRefused a refused address is not taken either.
    bool setAddress(long id, const std::string& ip, int port, const std::string& mac,
                    bool undoIfRefused = false);
    bool setIdentity(long id, const kova::wire::DeviceIdentity& identity);
    // Returns the device's window, -1 when it is gone.
    int setConnectionState(long id, int loginState, bool online);

private:
    void fill(const DeviceEntry& d, int window, Telvo_DeviceInfoRecord* out) const;
    int indexOf(long id) const;
    // The device a key names: the one added with that key, else, where one of the two
    // is a cloud ID (a key without a MAC address), the one with the key's serial number:
    // a device is one device whether it was added by its LAN key or its cloud ID.
    int indexOfKey(const std::string& key) const;
    bool persist(const DeviceEntry& d, int position);
    bool persistPositions();

    std::mutex m_mutex;
    SqliteDb m_db;
    std::vector<DeviceEntry> m_devices; // in window order
};

} // namespace telvo
