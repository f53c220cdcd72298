// Counts of the record index's records per local day: for each local day a record
// reaches, how many records of each channel and device overlap it, so that a month
// page's day counts are look-ups rather than counts in SQLite. A record longer than
// kLongRecord is not counted per day but kept in a list of its own, so that one
// record adds at most a few dozen days' counts.
//
// The counts are made from every kept record, or taken back as they were kept with
// the records, and then brought up to each change a device's answer makes; what
// changed can be taken, to be kept with the records. They read nothing themselves:
// whoever keeps the records hands them in, through the functions each call takes.
// Not locked: the record index guards them with its own lock.
#pragma once

#include "telvo/wire/RecordMessages.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace telvo {

class DayCounts
{
public:
    // A record longer than this (s) is kept in the list of long records.
    static constexpr int64_t kLongRecord = 32 * 86400;

    // How many records of a channel and device overlap a day.
    struct DeviceTally
    {
        int channel;
        std::string deviceKey;
        int count;
    };
    // Takes one kept record: its device's key, channel, begin and end.
    using RecordCounter =
        std::function<void(const std::string& deviceKey, int channel, int64_t begin, int64_t end)>;
    // Hands every kept record to the counter; false when they could not all be read.
    using EveryRecordReader = std::function<bool(const RecordCounter& count)>;
    // The tallies of the kept records no longer than kLongRecord that overlap
    // [from, to); false when they could not be read.
    using DayReader =
        std::function<bool(int64_t from, int64_t to, std::vector<DeviceTally>* tallies)>;

    // Counts every record `readEveryRecord` hands over, from nothing. When the records
    // cannot all be read, nothing is kept and the counts stay unmade.
    void make(const EveryRecordReader& readEveryRecord);

    // What the counts hold, as they are kept beside the records.
    struct SavedDay
    {
        int64_t from;
        int64_t to;
        int date;
    };
    struct SavedTally
    {
        int64_t from; // of its day
        int64_t to;
        int channel;
        std::string deviceKey;
        int count;
    };
    struct SavedLongRecord
    {
        std::string deviceKey;
        int channel;
        int64_t begin;
        int64_t end;
    };
    struct Saved
    {
        bool whole = false; // every day; else the days changed since the last take
        std::vector<SavedDay> days;
        std::vector<SavedTally> tallies; // of those days
        bool longRecordsChanged = false;
        std::vector<SavedLongRecord> longRecords; // every one, when they changed
    };
    // Takes back counts as they were kept: made from then on.
    void load(const Saved& saved);
    // What changed since made, taken back or last taken (made counts only).
    Saved takeChanges();
    // Whether the counts are made (and can be trusted).
    bool made() const { return m_made; }
    // Forgets every count; they stay unmade until made again.
    void forget();
    // Brings made counts up to what a device's answer changed: the records that went
    // and those that came. Days no record reached before are read with `readDay`
    // (which sees the records that came); when one cannot be read, every count is
    // forgotten. Unmade counts stay unmade.
    void countChanges(const std::string& deviceKey, const std::vector<kova::wire::WireRecord>& gone,
                      const std::vector<kova::wire::WireRecord>& came, const DayReader& readDay);

    // Whether the counts must be made (again) before they can answer [from, to): it is
    // not a kept day, and the counts are unmade or the time zone has moved the
    // boundaries of the kept day nearest `from` since.
    bool needMakingFor(int64_t from, int64_t to) const;
    // How many records of a channel, of the devices listed, overlap the kept day
    // [from, to); nothing when the counts are unmade or [from, to) is not a kept day
    // (no record reaches it, or it is not a local day).
    std::optional<int> countOfDay(int channel, int64_t from, int64_t to,
                                  const std::set<std::string>& listedKeys) const;

private:
    struct DayTally
    {
        int channel;
        int device; // index in m_deviceKeys
        int count;
    };
    struct KeptDay
    {
        int date;                      // the local date the day was made from
        std::vector<DayTally> tallies; // sorted by (channel, device)
    };
    struct LongRecord
    {
        int device;
        int channel;
        int64_t begin;
        int64_t end;
    };
    using DaySpan = std::pair<int64_t, int64_t>; // [from, to)

    int deviceId(const std::string& deviceKey);
    // Makes sure every local day [begin, end) overlaps is kept; days it adds are read
    // with `readAdded` when given, else start at zero.
    void keepDaysOf(int64_t begin, int64_t end, const DayReader* readAdded);
    bool daysKeptFor(int64_t begin, int64_t end) const;
    void readKeptDay(const DaySpan& span, KeptDay& day, const DayReader& read);
    // Adds `delta` to what counts the record: the kept days it overlaps, or the list
    // of long records.
    void countRecord(int device, int channel, int64_t begin, int64_t end, int delta);
    // Adds `delta` to the counts of every kept day the record overlaps.
    void addToDays(int device, int channel, int64_t begin, int64_t end, int delta);
    void addLongRecord(int device, int channel, int64_t begin, int64_t end, int delta);
    // Whether the time zone now makes the kept day nearest `from` differently.
    bool dayBoundariesMoved(int64_t from) const;

    bool m_made = false;
    std::map<DaySpan, KeptDay> m_days;
    // What changed since the last take.
    bool m_allChanged = false;
    std::set<DaySpan> m_changedDays;
    bool m_longRecordsChanged = false;
    int64_t m_longestDay = 0; // longest kept day (s)
    std::vector<LongRecord> m_longRecords;
    // Devices by a small id, so that a tally does not carry its device's key.
    std::map<std::string, int> m_deviceIds;
    std::vector<std::string> m_deviceKeys;
};

} // namespace telvo
