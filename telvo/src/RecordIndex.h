// The library's index of recordings kept by devices: per device (by its key) the
// records its record search answered, kept in SQLite so that counting and listing a
// day never waits on the network. The counts of each local day are kept in the file
// with the records, in the same transactions, so that a month page is look-ups from
// the first moment, whatever the index holds. Callable from any thread.
#pragma once

#include "DayCounts.h"
#include "Sqlite.h"

#include "telvo/wire/RecordMessages.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace telvo {

class RecordIndex
{
public:
    struct Entry
    {
        std::string deviceKey;
        kova::wire::WireRecord record;
    };

    RecordIndex() = default;
    ~RecordIndex();
    RecordIndex(const RecordIndex&) = delete;
    RecordIndex& operator=(const RecordIndex&) = delete;

    // Opens (or makes) the index file, and takes back the day counts kept in it:
    // nothing that reads every record. The whole file is checked on a thread of its
    // own; answers that come meanwhile are written once it is found whole. An index
    // kept by an earlier version (or changed by one since) is made ready on that
    // thread too, the day counts made from its records, and is answered from once it
    // is ready. False when the file is no database.
    bool open(const std::string& path);
    // Waits until the check of the file has ended (and the answers that came
    // meanwhile are written); true when it was found whole.
    bool waitUntilChecked();
    // Called once, on the checking thread, when the file is found damaged: it is then
    // left as it is, answers nothing and keeps nothing.
    void setDamagedHandler(std::function<void(const std::string& path)> handler);

    // What a device answered for [from, to): its kept records overlapping that range
    // are replaced by these. Records whose times cannot be a recording are left out.
    // Never waits for the check of the file; false once it was found damaged.
    bool replaceDeviceRecords(const std::string& deviceKey, int64_t from, int64_t to,
                              const std::vector<kova::wire::WireRecord>& records);
    // Records of every device overlapping [from, to), sorted by begin.
    std::vector<Entry> overlapping(int64_t from, int64_t to);
    // How many records of a channel overlap [from, to), of the devices listed. A local
    // day (as localDayRange makes it) that records reach is counted from counts kept
    // per day, channel and device. Any other range, or a day whose boundaries the time
    // zone has moved, is counted in SQLite; those counts are kept until a device's
    // records near the range change. When every device with records is listed (the
    // usual case) such a range is one count of the covering index; otherwise its
    // counts are taken per device.
    int countOverlapping(int channel, int64_t from, int64_t to,
                         const std::set<std::string>& listedKeys);

    // Ranges whose counts are kept at most; beyond, all are forgotten.
    static constexpr size_t kMaxKeptCounts = 1024;
    // A record longer than this (s) is not counted per day but kept apart, so that
    // one record adds at most a few dozen days' counts.
    static constexpr int64_t kLongRecord = DayCounts::kLongRecord;

private:
    // A check that could not read the file is tried so often, so long apart.
    static constexpr int kCheckTries = 10;
    static constexpr int kCheckRetryMs = 1000;

    enum class State {
        Checking,  // answered from; answers wait to be written until the file is found whole
        Preparing, // an earlier version's file made ready: nothing answered meanwhile
        Ready,
        Damaged, // left as it is
    };
    // Whether the file holds this version's tables with day counts kept up to its records.
    bool isCurrent();
    bool makeTables();
    // Makes an earlier version's file ready: its tables, the records whose times cannot
    // be a recording dropped, its longest record and its day counts.
    bool prepare();
    void checkAndPrepare();
    // Waits while the file is prepared; false when it is damaged.
    bool readable(std::unique_lock<std::mutex>& lock);
    // replaceDeviceRecords in a ready file, under the lock.
    bool writeAnswer(const std::string& deviceKey, int64_t from, int64_t to,
                     const std::vector<kova::wire::WireRecord>& records);
    bool dropImplausible();
    bool readFact(const char* name, int64_t* value);
    bool readDeviceKeys();
    bool loadDayCounts();
    // Writes what changed in the day counts, as kept up to the records now.
    bool saveDayCounts();
    // Forgets the counts of ranges that [from, to) reaches.
    void forgetCounts(int64_t from, int64_t to);
    // The device's kept records overlapping [from, to), in one fixed order.
    std::vector<kova::wire::WireRecord> keptRecords(const std::string& deviceKey, int64_t from,
                                                    int64_t to);
    // Lowest begin a record overlapping `from` can have.
    int64_t earliestBegin(int64_t from) const;

    // Counts every kept record into days, from nothing, and keeps the counts in the
    // file once it is ready.
    void makeDayCounts();
    // Writes the made counts to the file, in a transaction of their own.
    void keepDayCounts();
    // The day counts' readers of the file.
    bool readEveryRecord(const DayCounts::RecordCounter& count);
    bool readDayTallies(int64_t from, int64_t to, std::vector<DayCounts::DeviceTally>* tallies);

    std::thread m_checker;
    std::atomic<bool> m_closing{false};
    std::function<void(const std::string&)> m_onDamaged;
    // Devices' answers that came before the file was found whole, in their order.
    struct Answer
    {
        std::string deviceKey;
        int64_t from;
        int64_t to;
        std::vector<kova::wire::WireRecord> records;
    };
    std::vector<Answer> m_waitingAnswers;
    DayCounts m_dayCounts;

    std::mutex m_mutex;
    std::condition_variable m_stateChanged;
    State m_state = State::Checking;
    SqliteDb m_db;
    int64_t m_longest = 0; // longest record kept (s, below 2^32): bounds every overlap search
    // Counts per device, by (channel, from, to) asked.
    using CountKey = std::tuple<int, int64_t, int64_t>;
    std::map<CountKey, std::map<std::string, int>> m_counts;
    // ... and of all devices together.
    std::map<CountKey, int> m_totals;
    // Devices that have (or had, since the index was opened) records kept.
    std::set<std::string> m_deviceKeys;
};

} // namespace telvo
