/*
 * Counts, for each local day, how many records overlap it, split by channel and device. Data comes
 * in through make(), which counts from nothing, load(), which takes back saved counts, or
 * countChanges(), which applies one device's removals and additions. keepDaysOf() creates the days
 * a record needs, countRecord() moves their tallies up or down, and countOfDay() sums one day for
 * the listed devices. Changed days are noted until takeChanges() hands them over.
 */
#include "DayCounts.h"

#include "LocalDays.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace telvo {

using kova::wire::WireRecord;

void DayCounts::make(const EveryRecordReader& readEveryRecord)
{
    forget();
    std::string lastKey;
    int lastDevice = -1;
    const bool read =
        readEveryRecord([&](const std::string& deviceKey, int channel, int64_t begin, int64_t end) {
            // lastDevice starts at -1, so the first record looks up its id whatever its key is;
            // without that test a key equal to the initial lastKey would be counted under -1.
            if (lastDevice < 0 || deviceKey != lastKey) {
                lastDevice = deviceId(deviceKey);
                lastKey = deviceKey;
            }
            // A day added here is one no record before reached: every record counts in
            // each day it overlaps, so the day's count starts at zero.
            if (end - begin <= kLongRecord)
                keepDaysOf(begin, end, nullptr);
            // Must come after keepDaysOf(): addToDays() changes kept days and creates none, so a
            // record counted first would be missing from its new days.
            countRecord(lastDevice, channel, begin, end, 1);
        });
    m_made = read;
    // Unmade counts answer nothing: every range is then counted in SQLite, slower but
    // still right.
    if (!m_made)
        forget();
    m_allChanged = true;
}

void DayCounts::load(const Saved& saved)
{
    forget();
    for (const SavedDay& d : saved.days) {
        m_days[DaySpan{d.from, d.to}].date = d.date;
        m_longestDay = std::max(m_longestDay, d.to - d.from);
    }
    for (const SavedTally& t : saved.tallies) {
        const auto day = m_days.find(DaySpan{t.from, t.to});
        if (day != m_days.end() && t.count > 0)
            day->second.tallies.push_back(DayTally{t.channel, deviceId(t.deviceKey), t.count});
    }
    // Ids are given out as keys turn up, so the saved order need not match the new ids;
    // addToDays() searches by (channel, device) and needs this sort.
    for (auto& day : m_days) {
        std::sort(day.second.tallies.begin(), day.second.tallies.end(),
                  [](const DayTally& a, const DayTally& b) {
                      return std::tie(a.channel, a.device) < std::tie(b.channel, b.device);
                  });
    }
    for (const SavedLongRecord& r : saved.longRecords)
        m_longRecords.push_back(LongRecord{deviceId(r.deviceKey), r.channel, r.begin, r.end});
    m_made = true;
    m_allChanged = false;
    m_changedDays.clear();
    m_longRecordsChanged = false;
}

DayCounts::Saved DayCounts::takeChanges()
{
    Saved saved;
    saved.whole = m_allChanged;
    const auto take = [this, &saved](const DaySpan& span, const KeptDay& day) {
        saved.days.push_back(SavedDay{span.first, span.second, day.date});
        for (const DayTally& t : day.tallies)
            saved.tallies.push_back(
                SavedTally{span.first, span.second, t.channel, m_deviceKeys[t.device], t.count});
    };
    if (m_allChanged) {
        for (const auto& day : m_days)
            take(day.first, day.second);
    } else {
        for (const DaySpan& span : m_changedDays) {
            const auto day = m_days.find(span);
            if (day != m_days.end())
                take(day->first, day->second);
        }
    }
    saved.longRecordsChanged = m_allChanged || m_longRecordsChanged;
    if (saved.longRecordsChanged) {
        for (const LongRecord& r : m_longRecords)
            saved.longRecords.push_back(
                SavedLongRecord{m_deviceKeys[r.device], r.channel, r.begin, r.end});
    }
    m_allChanged = false;
    m_changedDays.clear();
    m_longRecordsChanged = false;
    return saved;
}

void DayCounts::forget()
{
    m_made = false;
    m_allChanged = true;
    m_changedDays.clear();
    m_days.clear();
    m_longestDay = 0;
    m_longRecords.clear();
}

void DayCounts::countChanges(const std::string& deviceKey, const std::vector<WireRecord>& gone,
                             const std::vector<WireRecord>& came, const DayReader& readDay)
{
    if (!m_made)
        return;
    const int device = deviceId(deviceKey);
    for (const WireRecord& r : gone)
        countRecord(device, r.channel, r.begin, r.end, -1);
    // Counted into the days already kept before new days are read: readDay sees these records too,
    // so the other order would count them twice in a new day.
    for (const WireRecord& r : came)
        countRecord(device, r.channel, r.begin, r.end, 1);
    // Days no record reached before are read whole, the records that came with them.
    for (const WireRecord& r : came) {
        if (r.end - r.begin <= kLongRecord)
            keepDaysOf(r.begin, r.end, &readDay);
    }
    if (!m_made)
        forget();
}

bool DayCounts::needMakingFor(int64_t from, int64_t to) const
{
    // When the counts are made and the boundaries have not moved, a missing day needs no making:
    // counting again would not add it, since no record of kLongRecord or less reaches it or it is
    // not a local day.
    return !m_days.count(DaySpan{from, to}) && (!m_made || dayBoundariesMoved(from));
}

std::optional<int> DayCounts::countOfDay(int channel, int64_t from, int64_t to,
                                         const std::set<std::string>& listedKeys) const
{
    const auto day = m_days.find(DaySpan{from, to});
    if (!m_made || day == m_days.end())
        return std::nullopt;
    int count = 0;
    for (const DayTally& t : day->second.tallies) {
        if (t.channel == channel && listedKeys.count(m_deviceKeys[t.device]))
            count += t.count;
    }
    // Spans are half-open: a record ending at 200 does not overlap a day starting at 200, since
    // 200 > 200 is false.
    for (const LongRecord& r : m_longRecords) {
        if (r.channel == channel && r.begin < to && r.end > from &&
            listedKeys.count(m_deviceKeys[r.device]))
            ++count;
    }
    return count;
}

int DayCounts::deviceId(const std::string& deviceKey)
{
    const auto found = m_deviceIds.find(deviceKey);
    if (found != m_deviceIds.end())
        return found->second;
    const int id = static_cast<int>(m_deviceKeys.size());
    m_deviceKeys.push_back(deviceKey);
    m_deviceIds.emplace(deviceKey, id);
    return id;
}

// With days [0, 86400) and [86400, 172800) and a record [80000, 90000), the first day holds 80000
// but ends before 90000; the next starts exactly at 86400 and reaches past the end, so the answer
// is true. A gap between the days gives false.
bool DayCounts::daysKeptFor(int64_t begin, int64_t end) const
{
    // The kept day holding `begin`, then each next day on, until `end`.
    auto it = m_days.upper_bound(DaySpan{begin, std::numeric_limits<int64_t>::max()});
    if (it == m_days.begin())
        return false;
    --it;
    if (it->first.second <= begin)
        return false;
    while (it->first.second < end) {
        const int64_t dayEnd = it->first.second;
        it = m_days.lower_bound(DaySpan{dayEnd, std::numeric_limits<int64_t>::min()});
        if (it == m_days.end() || it->first.first != dayEnd)
            return false;
    }
    return true;
}

void DayCounts::keepDaysOf(int64_t begin, int64_t end, const DayReader* readAdded)
{
    if (daysKeptFor(begin, end))
        return;
    // From the date a day before `begin`: a day whose midnight the clock skips may
    // start after its date began.
    int date = localDateOf(begin - 86400);
    // The limit is 32 + 4 = 36 dates, enough for the extra day before `begin` and a partly covered
    // day at both ends; the break on from >= end normally stops the loop sooner.
    for (int n = 0; date != 0 && n < kLongRecord / 86400 + 4; ++n, date = nextDate(date)) {
        int64_t from = 0, to = 0;
        if (!localDayRange(date, &from, &to) || to <= from)
            continue;
        if (from >= end)
            break;
        if (to <= begin)
            continue;
        const DaySpan span{from, to};
        if (m_days.count(span))
            continue;
        KeptDay& day = m_days[span];
        day.date = date;
        m_changedDays.insert(span);
        m_longestDay = std::max(m_longestDay, to - from);
        if (readAdded)
            readKeptDay(span, day, *readAdded);
    }
}

void DayCounts::readKeptDay(const DaySpan& span, KeptDay& day, const DayReader& read)
{
    std::vector<DeviceTally> counted;
    const bool readWhole = read(span.first, span.second, &counted);
    day.tallies.clear();
    for (const DeviceTally& t : counted)
        day.tallies.push_back(DayTally{t.channel, deviceId(t.deviceKey), t.count});
    std::sort(day.tallies.begin(), day.tallies.end(), [](const DayTally& a, const DayTally& b) {
        return std::tie(a.channel, a.device) < std::tie(b.channel, b.device);
    });
    if (!readWhole)
        m_made = false;
}

void DayCounts::countRecord(int device, int channel, int64_t begin, int64_t end, int delta)
{
    // A record of exactly 2764800 s (32 days) is still counted per day. make() and countChanges()
    // use the same limit before keepDaysOf(); if they differed, records could be counted without
    // their days being kept.
    if (end - begin > kLongRecord)
        addLongRecord(device, channel, begin, end, delta);
    else
        addToDays(device, channel, begin, end, delta);
}

void DayCounts::addToDays(int device, int channel, int64_t begin, int64_t end, int delta)
{
    const auto byKey = [](const DayTally& t, const std::pair<int, int>& key) {
        return std::make_pair(t.channel, t.device) < key;
    };
    const std::pair<int, int> key{channel, device};
    // Days are ordered by start, and one starting before begin - m_longestDay has ended by
    // `begin`. With a longest day of 90000 and begin 100000, a day starting at 9999 ends by 99999,
    // so the scan can start at 10000.
    const int64_t earliest = begin - m_longestDay;
    for (auto it = m_days.lower_bound(DaySpan{earliest, std::numeric_limits<int64_t>::min()});
         it != m_days.end() && it->first.first < end; ++it) {
        if (it->first.second <= begin)
            continue;
        m_changedDays.insert(it->first);
        std::vector<DayTally>& tallies = it->second.tallies;
        auto t = std::lower_bound(tallies.begin(), tallies.end(), key, byKey);
        if (t != tallies.end() && t->channel == channel && t->device == device) {
            t->count += delta;
            // A tally that reaches zero is removed, so days carry no empty tallies; a removal that
            // finds no tally changes nothing.
            if (t->count <= 0)
                tallies.erase(t);
        } else if (delta > 0) {
            tallies.insert(t, DayTally{channel, device, delta});
        }
    }
}

void DayCounts::addLongRecord(int device, int channel, int64_t begin, int64_t end, int delta)
{
    m_longRecordsChanged = true;
    if (delta > 0) {
        m_longRecords.push_back(LongRecord{device, channel, begin, end});
        return;
    }
    // Takes out one match: two records alike in these four fields are two entries, and one removal
    // leaves the other counted.
    const auto found =
        std::find_if(m_longRecords.begin(), m_longRecords.end(), [&](const LongRecord& r) {
            return r.device == device && r.channel == channel && r.begin == begin && r.end == end;
        });
    if (found != m_longRecords.end())
        m_longRecords.erase(found);
}

// Works out the range of the stored date again and compares it with the kept span. A day kept as
// starting at 86400 under UTC starts at 82800 in a zone one hour ahead, so the spans differ. The
// day tested is the first one starting at or after `from`, else the last.
bool DayCounts::dayBoundariesMoved(int64_t from) const
{
    if (m_days.empty())
        return false;
    auto near = m_days.lower_bound(DaySpan{from, std::numeric_limits<int64_t>::min()});
    if (near == m_days.end())
        --near;
    int64_t dayFrom = 0, dayTo = 0;
    return !localDayRange(near->second.date, &dayFrom, &dayTo) ||
           DaySpan{dayFrom, dayTo} != near->first;
}

} // namespace telvo
