/*
 * Keeps the records of one LAN search in a map ordered by key. add() fills it up to the limit,
 * update() only changes what is there, and the lookups copy a record out, so a caller holds no
 * pointer into the map. The class has no lock: its user must serialize the calls.
 */
#include "LanSearchTable.h"

#include "Text.h"

namespace telvo {

void LanSearchTable::clear()
{
    std::map<std::string, Telvo_LanDeviceInfo>().swap(m_records);
}

LanSearchTable::Outcome LanSearchTable::add(const std::string& key,
                                            const Telvo_LanDeviceInfo& record)
{
    auto it = m_records.find(key);
    if (it != m_records.end()) {
        it->second = record;
        return Outcome::Seen;
    }
    // Checked after the lookup, so with 4096 of 4096 records a known key is still refreshed.
    if (m_records.size() >= m_limit)
        return Outcome::Full;
    m_records.emplace(key, record);
    return Outcome::New;
}

bool LanSearchTable::find(const std::string& key, Telvo_LanDeviceInfo* out) const
{
    auto it = m_records.find(key);
    if (it == m_records.end())
        return false;
    *out = it->second;
    return true;
}

bool LanSearchTable::findBySerial(const std::string& serial, Telvo_LanDeviceInfo* out) const
{
    if (serial.empty())
        return false;
    for (const auto& entry : m_records) {
        if (equalIgnoringCase(readText(entry.second.serial), serial)) {
            *out = entry.second;
            return true;
        }
    }
    return false;
}

bool LanSearchTable::update(const std::string& key, const Telvo_LanDeviceInfo& record)
{
    auto it = m_records.find(key);
    if (it == m_records.end())
        return false;
    it->second = record;
    return true;
}

int LanSearchTable::portOf(const std::string& ip) const
{
    // Goes in key order: of two records with one ip, the smaller key wins.
    for (const auto& entry : m_records) {
        if (readText(entry.second.ip) == ip)
            return entry.second.tcpPort;
    }
    return 0;
}

} // namespace telvo
