/*
 * Lists and counts the records that overlap one day, from two sources: files recorded on this PC
 * and the index of recordings kept on the devices. Both recordsOfDay() and countOfDay() map a
 * device key to its play window through the registry and leave out devices it does not list. Their
 * filters must stay the same, or the count of a day would differ from the length of its list.
 */
#include "DayRecords.h"

#include "Library.h"
#include "LocalDays.h"
#include "RecordBackup.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace telvo {

bool dayRange(int date, int64_t* from, int64_t* to)
{
    return localDayRange(date, from, to);
}

int recordFileWindow(const LocalStore::RecordFile& file,
                     const std::map<std::string, int>& windowsByKey)
{
    if (file.deviceKey.empty())
        return file.channel;
    const auto it = windowsByKey.find(file.deviceKey);
    return it == windowsByKey.end() ? -1 : it->second;
}

int countOfDay(Library& library, int64_t from, int64_t to)
{
    const std::map<std::string, int> windows = library.registry.windowsByKey();
    const std::vector<LocalStore::RecordFile> files = library.local.recordFiles(from, to);
    int count = static_cast<int>(
        std::count_if(files.begin(), files.end(), [&windows](const LocalStore::RecordFile& f) {
            return recordFileWindow(f, windows) >= 0;
        }));
    std::set<std::string> listed;
    for (const auto& device : windows)
        listed.insert(device.first);
    // The 0 is the channel, as recordsOfDay() skips index entries of other channels.
    return count + library.recordIndex.countOverlapping(0, from, to, listed);
}

std::vector<Telvo_RecordInfo> recordsOfDay(Library& library, int64_t from, int64_t to)
{
    std::vector<Telvo_RecordInfo> out;
    const std::map<std::string, int> windows = library.registry.windowsByKey();
    for (const LocalStore::RecordFile& f : library.local.recordFiles(from, to)) {
        const int window = recordFileWindow(f, windows);
        if (window < 0)
            continue;
        Telvo_RecordInfo r;
        std::memset(&r, 0, sizeof r);
        r.channel = window;
        r.source = 0;
        r.recordType = f.recordType;
        // Rounds up: 1 byte and 1024 bytes both give 1 KB, 1025 bytes give 2.
        r.sizeKB = static_cast<int32_t>(std::min<int64_t>((f.bytes + 1023) / 1024, INT32_MAX));
        // Copies at most one byte less than the path holds; the memset above leaves the last one
        // zero, so a path that is cut still ends.
        std::strncpy(r.path, f.path.c_str(), sizeof r.path - 1);
        r.begin = f.begin;
        r.end = f.end;
        out.push_back(r);
    }
    for (const RecordIndex::Entry& e : library.recordIndex.overlapping(from, to)) {
        const auto it = windows.find(e.deviceKey);
        if (it == windows.end() || e.record.channel != 0)
            continue;
        Telvo_RecordInfo r;
        std::memset(&r, 0, sizeof r);
        r.channel = it->second;
        r.source = 1;
        r.recordType = e.record.type;
        r.sizeKB = e.record.sizeKb;
        // The name a backup of it takes in place of a path.
        std::strncpy(
            r.path,
            RecordBackup::deviceRecordName(e.deviceKey, e.record.begin, e.record.end).c_str(),
            sizeof r.path - 1);
        r.begin = e.record.begin;
        r.end = e.record.end;
        out.push_back(r);
    }
    // Stable, so records with equal begin and channel keep the order they were added in: files
    // first, then the devices' records.
    std::stable_sort(out.begin(), out.end(),
                     [](const Telvo_RecordInfo& a, const Telvo_RecordInfo& b) {
                         return a.begin != b.begin ? a.begin < b.begin : a.channel < b.channel;
                     });
    return out;
}

} // namespace telvo
