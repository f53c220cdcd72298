// The devices one LAN search found, bounded: the first kLimit distinct
// devices are kept, later ones are counted and dropped. A new search frees
// the table of the last one.
#pragma once

#include "telvo/TelvoClient.h"

#include <cstddef>
#include <map>
#include <string>

namespace telvo {

class LanSearchTable
{
public:
    static constexpr size_t kLimit = 4096;

    enum class Outcome {
        New,  // a device not seen before in this search
        Seen, // answered again (the record is refreshed)
        Full  // new, but the table is full: dropped
    };

    explicit LanSearchTable(size_t limit = kLimit) : m_limit(limit) {}

    // Forgets the last search and frees its memory.
    void clear();
    Outcome add(const std::string& key, const Telvo_LanDeviceInfo& record);
    bool find(const std::string& key, Telvo_LanDeviceInfo* out) const;
    // The device of that serial number (case ignored); false for an empty serial or
    // when this search found none.
    bool findBySerial(const std::string& serial, Telvo_LanDeviceInfo* out) const;
    // Replaces the record of a device this search found; false when it found none.
    bool update(const std::string& key, const Telvo_LanDeviceInfo& record);
    // The TCP port of the device answering from ip, 0 when none did.
    int portOf(const std::string& ip) const;
    size_t size() const { return m_records.size(); }

private:
    size_t m_limit;
    std::map<std::string, Telvo_LanDeviceInfo> m_records;
};

} // namespace telvo
